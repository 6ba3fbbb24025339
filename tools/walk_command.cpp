/*
 * Runs the grid walk on one cat level and writes its lines to out. Settings and pack must open and
 * the budget must be in range before the walk object gets its cells and budget; only then is it
 * started.
 */
#include <string>

#include "levels/pack_loader.h"
#include "scenes/settings.h"
#include "solvers/grid_walk.h"
#include "solvers/grid_walk_first.h"
#include "tools/commands.h"
#include "tools/line_writer.h"
#include "tools/pack_open.h"

namespace sp {

namespace {

// The call counter of the walk is an int32 and runs a little past the budget.
constexpr int64_t kLargestBudget = 2147482647;

}  // namespace

int RunWalk(const WalkArgs& a, std::ostream& out, std::ostream& err) {
  std::optional<Settings> settings = OpenSettings(a.settings, err);
  // The pack is tried only once the settings have opened, so the single check below covers both
  // failures.
  std::optional<CatPack> pack = settings ? OpenCatLevel(a.pack, a.level, err) : std::nullopt;
  if (!pack) return 1;
  const size_t k = size_t(a.level - 1);
  // Held in 64 bits so the range check comes before the narrowing to int32_t.
  int64_t budget = a.budget.value_or(settings->tt.numerTry);
  if (budget < 0 || budget > kLargestBudget) {
    err << (a.budget ? std::string("--budget") : a.settings + ": TT.numerTry") << ": " << budget
        << " is outside 0.." << kLargestBudget << '\n';
    return 1;
  }

  LineWriter lines(out);
  TT tt([&lines](std::string_view line) { lines.Line(line); });
  for (const auto& c : pack->levels[k].cells) tt.transBtn.level.push_back({c.x, c.y});
  tt.numerTry = int32_t(budget);
  if (a.first) {
    Start_First(tt);
  } else {
    tt.Start();
  }
  lines.Flush();
  return 0;
}

}  // namespace sp

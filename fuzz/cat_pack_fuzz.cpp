// Cat-grid packs: any text loads or is refused with one line naming the file. A sound level's
// cells are distinct cells of the 9 x 7 grid, and its path text is read as the hint reveal reads
// it.
#include <cstdint>
#include <set>

#include "board/slide_rules.h"
#include "fuzz/fuzz_check.h"
#include "levels/pack_loader.h"
#include "levels/path_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sp;
  using fuzz::Require;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto pack = ParseCatPack(text, "fuzz.json", &error);
  if (!pack) {
    fuzz::RequireErrorLine(error, "fuzz.json: ");
    return 0;
  }
  Require(pack->levels.size() == pack->levelFaults.size(), "levels and faults differ in number");
  for (size_t k = 0; k < pack->levels.size(); ++k) {
    if (!pack->levelFaults[k].empty()) {
      fuzz::RequireErrorLine(pack->levelFaults[k],
                             "fuzz.json: level " + std::to_string(k + 1) + ": ");
      continue;
    }
    const CatLevel& level = pack->levels[k];
    Require(!level.cells.empty(), "a sound level has no cells");
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const auto& c : level.cells) {
      Cell cell = CatPositionToCell(c.x, c.y);
      Require(cell.i >= 0 && cell.i < kCatRows && cell.j >= 0 && cell.j < kCatCols,
              "a sound level's cell lies outside the grid");
      Require(seen.insert({cell.i, cell.j}).second, "a sound level has two cells in one place");
    }
    ParsePathText(level.hint);
  }
  return 0;
}

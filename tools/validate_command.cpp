/*
 * Checks a pack of either kind level by level and returns 0 when it holds, 1 when it does not open
 * or a check fails. RunValidate picks the checker; both start from the fault text the loader left
 * for a level and follow the stored path only where that text is empty. Faults go to err and the
 * loop carries on, so one run reports them across the whole pack. The closing summary reaches out
 * only when nothing failed.
 */
#include <algorithm>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catgrid/catgrid_rules.h"
#include "levels/curve_rules.h"
#include "levels/level_rules.h"
#include "levels/pack_loader.h"
#include "solvers/exact_slide.h"
#include "solvers/text.h"
#include "tools/commands.h"
#include "tools/level_generator.h"
#include "tools/pack_open.h"
#include "tools/path_check.h"

namespace sp {

namespace {

// The fault line of a level below the curve: its rating against the floor the five before set.
std::string CurveLine(const std::string& pack, size_t level, const std::vector<double>& ratings,
                      size_t index) {
  std::ostringstream line;
  // The stream keeps its precision between numbers, so it is set anew before each: one decimal for
  // the ratings, none for the percentage.
  line << pack << ": level " << level << ": rates " << std::fixed << std::setprecision(1)
       << ratings[index] << ", below " << std::setprecision(0) << kCurveShare * 100
       << " % of the mean of the " << kCurveWindow << " levels before it (at least "
       << std::setprecision(1) << CurveFloor(ratings, index) << ")";
  return line.str();
}

int ValidateCatPack(const ValidateArgs& a, std::ostream& out, std::ostream& err) {
  std::optional<CatPack> pack = OpenCatPack(a.pack, err);
  if (!pack) return 1;
  int faults = 0;
  for (size_t k = 0; k < pack->levels.size(); ++k) {
    std::string fault = pack->levelFaults[k];
    if (fault.empty()) {
      std::string path = FollowCatPath(GridCells(pack->levels[k]), pack->levels[k].hint);
      if (!path.empty()) {
        fault = Cat(a.pack, ": level ", k + 1, ": levels[", k, "].hint: ", path);
      }
    }
    if (!fault.empty()) {
      err << fault << '\n';
      ++faults;
    }
  }
  if (a.curve) {
    // Each 60-level pack of the file keeps the curve on its own.
    for (size_t first = 0; first < pack->levels.size(); first += kCatPackLevels) {
      std::vector<double> points;
      // The min keeps the last pack inside the file when it has fewer levels than a full one.
      for (size_t k = first; k < std::min(pack->levels.size(), first + kCatPackLevels); ++k)
        points.push_back(MeasureCatLevel(GridCells(pack->levels[k])).Points());
      // The result counts from 1 within this pack and 0 means no drop, hence the minus one for the
      // index into points.
      if (int32_t drop = FirstCurveDrop(points)) {
        // With first at 60 and a drop of 7, the line names level 67 of the file and adds pack 2,
        // level 7.
        err << CurveLine(a.pack, first + size_t(drop), points, size_t(drop - 1)) << " (pack "
            << first / kCatPackLevels + 1 << ", level " << drop << ")\n";
        ++faults;
      }
    }
  }
  if (faults) return 1;
  out << a.pack << ": " << pack->levels.size() << " levels, every path runs through every cell"
      << (a.curve ? ", every pack keeps the curve" : "") << '\n';
  return 0;
}

int ValidateSlidePack(const ValidateArgs& a, std::ostream& out, std::ostream& err) {
  std::optional<SlidePack> pack = OpenSlidePack(a.pack, err);
  if (!pack) return 1;
  const D_Map_Hint& d = pack->data;
  int faults = 0;
  std::vector<double> ratings;  // with --curve or --optimal, of every sound level
  for (size_t k = 0; k < d.list_Design_Map.size(); ++k) {
    std::string level = Cat(a.pack, ": level ", k + 1, ": ");
    std::string field = Cat("list_Design_Hint[", k, "]");
    std::string fault = pack->levelFaults[k];
    const auto& path = d.list_Design_Hint[k].list;
    std::vector<Cell> tiles;
    for (const auto& p : d.list_Design_Map[k].list) tiles.push_back(PositionToCell(p.x, p.y));
    if (fault.empty()) {
      std::string f = FollowSlidePath(tiles, path);
      if (!f.empty()) fault = Cat(level, field, ".", f);
    }
    std::optional<ExactSlideResult> solved;
    // One solver run serves both options; a level with a fault is not solved and adds no rating.
    if (fault.empty() && (a.optimal || a.curve)) {
      SlideBoard board;
      for (Cell c : tiles) board.grid.Set(c, 1);
      board.start = tiles[0];
      solved = SolveExactSlide(board);
      // A level the solver did not solve rates 0, which keeps a slot for it so that later ratings
      // stay in step with their levels.
      ratings.push_back(solved->status == ExactSlideResult::Status::Solved ? Rating(*solved) : 0);
    }
    if (fault.empty() && a.optimal) {
      const ExactSlideResult& best = *solved;
      // The path lists positions, the starting one included, so 5 positions make 4 swipes.
      int32_t swipes = int32_t(path.size()) - 1;
      if (best.status == ExactSlideResult::Status::GaveUp) {
        fault = Cat(level, field, ": optimality unknown, the exact solver gave up after ",
                    best.states, " states");
      } else if (best.status == ExactSlideResult::Status::Unsolvable) {
        fault = Cat(level, field, ": the exact solver finds no solution, yet the path works");
      } else if (best.swipes < swipes) {
        fault = Cat(level, field, ": ", swipes, " swipes, the fewest is ", best.swipes);
      } else {
        out << "level " << k + 1 << ": " << swipes << " swipes, optimal\n";
      }
    }
    if (!fault.empty()) {
      err << fault << '\n';
      ++faults;
    }
  }
  // This return must stay ahead of the curve check: faulty levels may have left no rating, and
  // only a full list lets an index stand for a level number.
  if (faults) return 1;
  if (a.curve) {
    if (int32_t drop = FirstCurveDrop(ratings)) {
      err << CurveLine(a.pack, size_t(drop), ratings, size_t(drop - 1)) << '\n';
      return 1;
    }
  }
  out << a.pack << ": " << d.list_Design_Map.size() << " levels, every path collects every star"
      << (a.optimal ? " in the fewest swipes" : "") << (a.curve ? ", the curve holds" : "") << '\n';
  return 0;
}

}  // namespace

int RunValidate(const ValidateArgs& a, std::ostream& out, std::ostream& err) {
  return IsCatPack(a.pack) ? ValidateCatPack(a, out, err) : ValidateSlidePack(a, out, err);
}

}  // namespace sp

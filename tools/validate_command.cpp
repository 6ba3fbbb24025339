#include <nlohmann/json.hpp>
#include <string>

#include "levels/pack_loader.h"
#include "solvers/exact_slide.h"
#include "solvers/text.h"
#include "tools/commands.h"
#include "tools/path_check.h"

namespace sp {

namespace {

// A cat-grid pack holds "levels"; anything else is read as a slide pack, whose loader names
// what is wrong with it.
bool IsCatPack(const std::string& path) {
  std::optional<std::string> text = ReadContentFile(path, nullptr);
  if (!text) return false;  // the slide loader names the fault
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  return doc.is_object() && doc.contains("levels") && !doc.contains("list_Design_Map");
}

int ValidateCatPack(const ValidateArgs& a, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<CatPack> pack = LoadCatPack(a.pack, &error);
  if (!pack) {
    err << error << '\n';
    return 1;
  }
  int faults = 0;
  for (size_t k = 0; k < pack->levels.size(); ++k) {
    std::string fault = pack->levelFaults[k];
    if (fault.empty()) {
      std::vector<Cell> cells;
      for (const auto& c : pack->levels[k].cells) cells.push_back(CatPositionToCell(c.x, c.y));
      std::string path = FollowCatPath(cells, pack->levels[k].hint);
      if (!path.empty()) {
        fault = Cat(a.pack, ": level ", k + 1, ": levels[", k, "].hint: ", path);
      }
    }
    if (!fault.empty()) {
      err << fault << '\n';
      ++faults;
    }
  }
  if (faults) return 1;
  out << a.pack << ": " << pack->levels.size() << " levels, every path runs through every cell\n";
  return 0;
}

int ValidateSlidePack(const ValidateArgs& a, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<SlidePack> pack = LoadSlidePack(a.pack, &error);
  if (!pack) {
    err << error << '\n';
    return 1;
  }
  const D_Map_Hint& d = pack->data;
  int faults = 0;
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
    if (fault.empty() && a.optimal) {
      SlideBoard board;
      for (Cell c : tiles) board.grid.Set(c, 1);
      board.start = tiles[0];
      ExactSlideResult best = SolveExactSlide(board);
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
  if (faults) return 1;
  out << a.pack << ": " << d.list_Design_Map.size() << " levels, every path collects every star"
      << (a.optimal ? " in the fewest swipes" : "") << '\n';
  return 0;
}

}  // namespace

int RunValidate(const ValidateArgs& a, std::ostream& out, std::ostream& err) {
  return IsCatPack(a.pack) ? ValidateCatPack(a, out, err) : ValidateSlidePack(a, out, err);
}

}  // namespace sp

/*
 * Replays a stored path and returns the first fault as text, or an empty string when the path
 * holds. A slide path is played through the shared Swipe rule, with the state carried from one
 * swipe to the next; a cat path is only checked for range, repeats and neighbours against the cell
 * list. IsCatPack looks at the top-level keys, so that a caller knows which kind of pack it has.
 */
#include "tools/path_check.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "levels/pack_loader.h"
#include "levels/path_text.h"
#include "solvers/text.h"

namespace sp {

namespace {

std::string CellText(Cell c) {
  return Cat("[", c.i, ", ", c.j, "]");
}

}  // namespace

std::string FollowSlidePath(const std::vector<Cell>& tiles,
                            const std::vector<D_Map_Hint::Info_Hint>& path) {
  if (tiles.empty()) return "list: the level has no tiles";
  Grid grid;
  for (Cell c : tiles) grid.Set(c, 1);
  SlideState s = StartState(tiles[0]);
  // Only a level whose start state already holds every star, such as a single tile, may have an
  // empty path.
  if (path.empty()) return AllCollected(grid, s) ? "" : "list: no cells";
  Cell at{path[0].i, path[0].j};
  if (!(at == tiles[0])) {
    return Cat("list[0]: the path starts at ", CellText(at), ", the start tile is at ",
               CellText(tiles[0]));
  }
  for (size_t k = 1; k < path.size(); ++k) {
    Cell to{path[k].i, path[k].j};
    std::string where = Cat("list[", k, "]: ");
    if (to == at) return Cat(where, "no swipe: the cell repeats ", CellText(at));
    if (to.i != at.i && to.j != at.j) {
      return Cat(where, "the step ", CellText(at), " -> ", CellText(to),
                 " shares no row or column");
    }
    s = Swipe(grid, s, StepDir(at, to));
    // A swipe runs until the pet is stopped, so passing over the listed cell is not enough: on
    // columns 3 to 5, a swipe from 5 toward 4 ends at 3.
    if (!(s.pet == to)) {
      return Cat(where, "the swipe from ", CellText(at), " toward ", CellText(to), " ends at ",
                 CellText(s.pet));
    }
    at = to;
  }
  // The stars left, by row then column.
  std::set<std::pair<int32_t, int32_t>> left;
  for (Cell c : tiles) {
    if (s.collected.At(c) == 0) left.insert({c.i, c.j});
  }
  if (!left.empty()) {
    Cell first{left.begin()->first, left.begin()->second};
    return Cat("list: ", left.size(), " star(s) left uncollected, the first at ", CellText(first));
  }
  return "";
}

std::string FollowCatPath(const std::vector<Cell>& cells, const std::string& hint) {
  std::optional<std::vector<int>> path = ParsePathText(hint);
  if (!path) return Cat("\"", hint, "\" is not a path text");
  std::vector<bool> seen(cells.size(), false);
  for (size_t k = 0; k < path->size(); ++k) {
    int c = (*path)[k];
    std::string where = Cat("cell ", k, " of the path: ");
    // This must come before seen[c] and cells[c], which take c as an index.
    if (c < 0 || c >= int(cells.size())) {
      return Cat(where, c, " is not a cell of the level (it has ", cells.size(), ")");
    }
    if (k == 0 && c != 0) return Cat(where, "the path starts on cell ", c, ", not 0");
    if (seen[c]) return Cat(where, "cell ", c, " is visited twice");
    if (k > 0) {
      Cell a = cells[(*path)[k - 1]], b = cells[c];
      if (std::abs(a.i - b.i) + std::abs(a.j - b.j) != 1) {
        return Cat(where, "the step ", (*path)[k - 1], " -> ", c, " is not to a neighbouring cell");
      }
    }
    seen[c] = true;
  }
  // The loop let through no repeat and no foreign cell, so equal counts mean that every cell was
  // visited.
  if (path->size() != cells.size()) {
    return Cat("the path visits ", path->size(), " of ", cells.size(), " cells");
  }
  return "";
}

bool IsCatPack(const std::string& path) {
  std::optional<std::string> text = ReadContentFile(path, nullptr);
  if (!text) return false;  // the slide loader names the fault
  // With exceptions off, text that is not JSON gives a discarded value, which is no object, so the
  // answer is false.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  return doc.is_object() && doc.contains("levels") && !doc.contains("list_Design_Map");
}

}  // namespace sp

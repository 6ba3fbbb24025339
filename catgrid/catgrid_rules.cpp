/*
 * Pure functions over cells that decide what entering a cell does to a drawn path, and score a
 * level's shape. StepPath first asks SideBeside whether the cell touches the path's end, then
 * searches the path to choose between extending, stepping back and cutting. It changes nothing
 * itself: the returned PathStep tells the caller the new length and the cat's turn. No state is
 * kept between calls.
 */
#include "catgrid/catgrid_rules.h"

#include <algorithm>

namespace sp {

bool OnCatGrid(Cell c) {
  return c.i >= 0 && c.i < kCatRows && c.j >= 0 && c.j < kCatCols;
}

CellSide SideBeside(Cell from, Cell to) {
  if (!OnCatGrid(from) || !OnCatGrid(to)) return kNotBeside;
  if (to.i == from.i && to.j == from.j - 1) return kSideLeft;
  if (to.i == from.i && to.j == from.j + 1) return kSideRight;
  if (to.j == from.j && to.i == from.i - 1) return kSideUp;
  if (to.j == from.j && to.i == from.i + 1) return kSideDown;
  return kNotBeside;
}

CellSide SideToward(Cell a, Cell b) {
  if (a.j < b.j) return kSideLeft;
  if (a.j > b.j) return kSideRight;
  if (a.i > b.i) return kSideDown;
  if (a.i < b.i) return kSideUp;
  return kNotBeside;
}

Cell CellOnSide(Cell from, CellSide side) {
  switch (side) {
    case kSideLeft:
      return {from.i, from.j - 1};
    case kSideRight:
      return {from.i, from.j + 1};
    case kSideUp:
      return {from.i - 1, from.j};
    case kSideDown:
      return {from.i + 1, from.j};
    default:
      return from;
  }
}

CellSide Opposite(CellSide side) {
  switch (side) {
    case kSideLeft:
      return kSideRight;
    case kSideRight:
      return kSideLeft;
    case kSideUp:
      return kSideDown;
    case kSideDown:
      return kSideUp;
    default:
      return kNotBeside;
  }
}

PathStep StepPath(const std::vector<Cell>& path, Cell entered, bool onLevel, size_t cellCount) {
  PathStep step;
  if (path.empty()) return step;
  step.side = onLevel ? SideBeside(path.back(), entered) : kNotBeside;
  step.length = path.size();
  if (step.side == kNotBeside) return step;
  const auto found = std::find(path.begin(), path.end(), entered);
  if (found == path.end()) {
    // The cat turns the way it moves.
    step.move = PathMove::kExtend;
    step.length = path.size() + 1;
    step.turn = step.side;
    step.won = CoversEveryCell(step.length, cellCount);
    return step;
  }
  // The end itself can't be found here, as a cell is not beside itself, so size - 2 is the nearest
  // index.
  step.at = static_cast<size_t>(found - path.begin());
  if (step.at + 2 == path.size()) {
    // The cat faces the path's last step, or with only the start left, the cell just left.
    step.move = PathMove::kStepBack;
    step.length = path.size() - 1;
    // From [4, 3], [4, 4] left on the path, SideToward gives left, and its opposite, right, is the
    // way that step went.
    CellSide d =
        step.length >= 2 ? SideToward(path[step.length - 2], path[step.length - 1]) : step.side;
    step.turn = Opposite(d);
    return step;
  }
  step.move = PathMove::kCut;
  step.length = step.at + 1;
  // Index 0 has no step into it, and at - 1 would wrap round, so the start gets a fixed side.
  step.turn = step.at == 0 ? kSideDown : SideBeside(path[step.at - 1], path[step.at]);
  return step;
}

CatDifficulty MeasureCatLevel(const std::vector<Cell>& cells) {
  CatDifficulty d;
  bool open[kCatRows][kCatCols] = {};
  int32_t top = kCatRows, bottom = -1, left = kCatCols, right = -1;
  for (Cell c : cells) {
    // The grid test must come first, since it keeps the index inside `open`.
    if (!OnCatGrid(c) || open[c.i][c.j]) continue;
    open[c.i][c.j] = true;
    ++d.cells;
    top = std::min(top, c.i), bottom = std::max(bottom, c.i);
    left = std::min(left, c.j), right = std::max(right, c.j);
  }
  // Without cells the bounds keep their starting values, and the box would come out as -9 * -7 =
  // 63 holes.
  if (d.cells == 0) return d;
  d.holes = (bottom - top + 1) * (right - left + 1) - d.cells;
  auto at = [&](int32_t i, int32_t j) { return OnCatGrid({i, j}) && open[i][j]; };
  for (int32_t i = 0; i < kCatRows; ++i) {
    for (int32_t j = 0; j < kCatCols; ++j) {
      if (!open[i][j]) continue;
      const bool up = at(i - 1, j), down = at(i + 1, j), l = at(i, j - 1), r = at(i, j + 1);
      // With two neighbours, up != down means one is vertical and one horizontal; a straight run
      // has both or neither.
      d.forcedTurns += up + down + l + r == 2 && up != down;
    }
  }
  return d;
}

bool CoversEveryCell(size_t pathLength, size_t cellCount) {
  return pathLength == cellCount;
}

}  // namespace sp

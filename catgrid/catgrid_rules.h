#pragma once
// The cat grid's rules over cells: where one cell lies beside another, what entering a cell does
// to the drawn path, and when the path covers the level. The level controller holds the path and
// the scene; it calls these.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/slide_rules.h"

namespace sp {

// Relation codes: where a cell lies relative to another. The cat's turn types are the same codes:
// the side it turns to face.
enum CellSide : int32_t {
  kNotBeside = -1,
  kSideLeft = 0,
  kSideRight = 1,
  kSideUp = 2,
  kSideDown = 3
};

// Whether the cell lies on the 9 x 7 grid.
bool OnCatGrid(Cell c);
// Where `to` lies beside `from` on the 9 x 7 grid (up is row - 1); kNotBeside unless both are on
// the grid and share a side.
CellSide SideBeside(Cell from, Cell to);
// Where `a` lies relative to `b` from their columns first, then their rows; the cells need not
// be neighbours. kNotBeside only for the same cell.
CellSide SideToward(Cell a, Cell b);
// The side pointing back: left for right, up for down; kNotBeside stays.
CellSide Opposite(CellSide side);
// The cell beside `from` on `side` (up is row - 1), on the grid or not; `from` for kNotBeside.
Cell CellOnSide(Cell from, CellSide side);

enum class PathMove {
  kNone,      // the cell is not beside the path's end: nothing happens
  kExtend,    // a new cell: appended
  kStepBack,  // the cell before the end: the end is taken off
  kCut,       // an earlier cell of the path: everything after it goes
};

struct PathStep {
  PathMove move = PathMove::kNone;
  CellSide side = kNotBeside;  // where the entered cell lies beside the path's end
  size_t at = 0;               // kStepBack, kCut: the entered cell's index on the path
  size_t length = 0;           // the path's length afterwards
  CellSide turn = kNotBeside;  // the side the cat turns to face; kNotBeside leaves it
  bool won = false;            // kExtend: the path now covers every cell
};

// What entering cell `entered` does to the drawn path `path` (cells, the start first) of a level
// of `cellCount` cells. `onLevel` tells whether `entered` is a cell of the level at all.
PathStep StepPath(const std::vector<Cell>& path, Cell entered, bool onLevel, size_t cellCount);

// How hard a level looks, in whole points: its cells, two for each hole inside the box the cells
// span (a cell missing from it), and one for each forced turn (a cell with exactly two
// neighbours at a right angle: a path through every cell turns there unless it ends there).
struct CatDifficulty {
  int32_t cells = 0, holes = 0, forcedTurns = 0;
  int32_t Points() const { return cells + 2 * holes + forcedTurns; }
};
CatDifficulty MeasureCatLevel(const std::vector<Cell>& cells);

// Whether a path of `pathLength` cells, each of the level once, covers a level of `cellCount`.
bool CoversEveryCell(size_t pathLength, size_t cellCount);

}  // namespace sp

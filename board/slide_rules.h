#pragma once
// The slide mode's rules over plain state: cells, the grid, slides, edge pieces, the star-burst
// pool and the win test. The board component holds the state and calls these.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace sp {

constexpr int32_t kGridSize = 18;  // the slide grid is kGridSize x kGridSize
constexpr int32_t kCatRows = 9;
constexpr int32_t kCatCols = 7;

struct Cell {
  int32_t i = 0;  // row, 0 at the top
  int32_t j = 0;  // column, 0 at the left
  friend bool operator==(Cell, Cell) = default;
};

// Direction codes of play.
enum Dir : int32_t { kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// Fixed child slots of a tile: the star and the four edge pieces.
enum TileSlot : int32_t {
  kTileStar = 1,
  kTileEdgeBottom = 4,  // lower edge
  kTileEdgeRight = 5,   // right edge
  kTileCorner = 6,      // lower-right corner
  kTileJoint = 7,       // joint under the up-right neighbour
};
// Fixed child slot of the pet: its visuals, the parent of its looks.
enum PetSlot : int32_t { kPetVisuals = 0 };

// Cell values: 0 no tile, 1 a tile (2 only on the solvers' working copy).
struct Grid {
  std::array<std::array<int32_t, kGridSize>, kGridSize> v{};

  static bool Inside(int32_t i, int32_t j) {
    return i >= 0 && i < kGridSize && j >= 0 && j < kGridSize;
  }
  // Cells beyond the edge read as 0, so a slide or an edge test never leaves the grid.
  int32_t At(int32_t i, int32_t j) const { return Inside(i, j) ? v[i][j] : 0; }
  int32_t At(Cell c) const { return At(c.i, c.j); }
  // The grid has no room outside 0..17; such writes are dropped (loaders reject those tiles).
  void Set(Cell c, int32_t value) {
    if (Inside(c.i, c.j)) v[c.i][c.j] = value;
  }
};

// Local position in the level object to slide-grid cell: i = trunc(|9 - y|), j = trunc(|-8.5 - x|),
// in single precision. Nothing rounds: x = -8.5 + 2.9 is column 2.
Cell PositionToCell(float x, float y);
// The same conversion on the cat grid: i = trunc(|4.5 - y|), j = trunc(|-3 - x|).
Cell CatPositionToCell(float x, float y);

struct SlideResult {
  Cell info_Last;              // end cell of the slide
  bool check_Value_1 = false;  // the walk crossed a cell of value 1
};

// The slide from `start` in direction `dir`: walks while the cell is not 0 and ends on the cell
// before the first 0 if it crossed a 1, else on the start cell. A code outside 1..4 leaves `last`.
void QuerySlide(const Grid& grid, Cell start, int32_t dir, SlideResult& last);

// Edge pieces of one tile, slot4 to slot7 for the tile's children kTileEdgeBottom to kTileJoint.
struct EdgePieces {
  bool slot4 = false, slot5 = false, slot6 = false, slot7 = false;
  friend bool operator==(EdgePieces, EdgePieces) = default;
};
// Pieces to show for each tile, given every tile's cell in the board's tile order.
std::vector<EdgePieces> ShadowPieces(const std::vector<Cell>& tiles);

// The star-burst pool entry to use after entry `count`: entries 1, 2, ..., poolSize - 2, 0, ...
int32_t NextStarFlyIndex(int32_t count, int32_t poolSize);

// A level is won when no tile shows its star (element k: tile k's star is shown).
bool IsWon(const std::vector<bool>& starShown);

// Direction code of a path step, from one cell to the next: within a row, right when the column
// grows and left otherwise; else down when the row grows and up otherwise.
Dir StepDir(Cell from, Cell to);

// A drag becomes a swipe when it is longer than 12 pixels.
bool IsSwipe(Vec2 d);
// Direction code of a swipe in screen pixels (y up). The components are compared with each other,
// not with zero, so (9, 9) is down.
int32_t ClassifySwipe(Vec2 d);

}  // namespace sp

#pragma once
// The slide mode's rules over plain state: cells, the grid, the one slide rule and the board in
// play as a value, edge pieces, the star-burst pool and the win test. The board component holds
// the state and calls these.
#include <array>
#include <cstdint>
#include <optional>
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
// The four, in code order: the order the solvers try swipes in.
inline constexpr Dir kSwipeDirs[] = {kUp, kDown, kLeft, kRight};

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

// The value of every cell of the slide grid, by row then column.
using CellValues = std::array<std::array<int32_t, kGridSize>, kGridSize>;

// Cell values: 0 no tile, 1 a tile (2 only on the solvers' working copy).
struct Grid {
  CellValues v{};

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
  friend bool operator==(const Grid&, const Grid&) = default;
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

// The slide rule, the one place that decides where a slide ends: from `start` toward `d` the walk
// goes on while the cell is not 0. `last` is the last cell before the first 0 (the start itself
// when the start is 0); `crossedOne` tells whether a cell of value 1 was crossed after the start.
// Cells outside the grid read as 0.
struct SlideEnd {
  Cell last;
  bool crossedOne = false;
};
SlideEnd EndOfSlide(const CellValues& cells, Cell start, Dir d);

// The slide from `start` in direction `dir`: walks while the cell is not 0 and ends on the cell
// before the first 0 if it crossed a 1, else on the start cell. A code outside 1..4 leaves `last`.
void QuerySlide(const Grid& grid, Cell start, int32_t dir, SlideResult& last);

// The board in play as a value: the pet's cell, the stars collected, the swipes made.
struct SlideState {
  Cell pet;
  Grid collected;      // 1 on each tile whose star is collected (the start tile's at once)
  int32_t swipes = 0;  // slides made (a swipe that moves the pet nowhere is not one)
  friend bool operator==(const SlideState&, const SlideState&) = default;
};
SlideState StartState(Cell start);  // pet on start, its star collected, 0 swipes
// One swipe over the level's tiles: the pet slides by the slide rule and collects every
// tile it crosses and the one it stops on; swipes + 1. Returns `s` unchanged when the pet
// would not move.
SlideState Swipe(const Grid& tiles, const SlideState& s, Dir d);
// The cells a swipe crosses, in order, ending on its stop cell (empty when it does not move).
std::vector<Cell> SwipeCells(const Grid& tiles, Cell from, Dir d);
// Every tile's star collected.
bool AllCollected(const Grid& tiles, const SlideState& s);

// The first tile, by row then column, whose star is not collected in `s` and that no swipe from
// any cell the pet can reach from `s.pet` crosses: while there is one the level cannot be won
// from `s`, whatever is swiped. Nothing when every star left is within some swipe's reach.
std::optional<Cell> TileOutOfReach(const Grid& tiles, const SlideState& s);

// Why a level's tiles can never end won, provably; nothing when they might. The game ends a
// level won only on a swipe, so a start tile with no swipe that moves the pet is never won, even
// with no star left to collect.
enum class NeverWon { NoFirstSwipe, TileOutOfReach };
struct NeverWonProof {
  NeverWon why;
  Cell tile;  // the start tile, or the first tile out of reach
};
std::optional<NeverWonProof> ProveNeverWon(const Grid& tiles, Cell start);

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

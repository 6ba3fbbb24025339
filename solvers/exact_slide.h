#pragma once
// The exact slide solver: the fewest swipes that collect every star, by A* over (stop cell, set
// of still-unpainted tile classes). Tiles that the same set of moves paints are one class, and a
// class whose move set contains another's is dropped (painting the other paints it). The bound is
// the larger of two that never overestimate, so the first goal taken off the open list is
// optimal: a table of the exact swipes, from every stop, for every subset of up to 16 classes far
// apart (larger tables only for boards that need them), and a set of classes no two of which one
// swipe paints: one swipe each, plus the travel between them, at least a spanning tree of the
// shortest hops between their swipes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/slide_rules.h"

namespace sp {

struct SlideBoard {
  Grid grid;       // 1 a tile, 0 none
  Cell start;      // the pet's cell; its star starts collected
  Grid collected;  // 1 on a tile whose star is already collected (a game in play); slides still
                   // cross it as a tile
};

// The board of a level from its tile positions (tile 0 is the start).
struct TilePosition {
  float x = 0, y = 0;
};
SlideBoard BoardFromTiles(const std::vector<TilePosition>& tiles);

struct ExactSlideOptions {
  size_t maxStates = 250'000;  // the search gives up beyond this many stored states (~17 MB)
};

struct ExactSlideResult {
  enum class Status { Solved, Unsolvable, GaveUp };
  Status status = Status::Unsolvable;
  std::vector<Cell> path;  // start cell, then the end of each swipe
  int32_t swipes = -1;
  // The figures below stay 0 when some tile is beyond every swipe's reach: no search runs then.
  size_t states = 0;      // states stored, over every search it made
  size_t expanded = 0;    // states taken off the open list, likewise
  int32_t tiles = 0;      // tiles to paint (the start tile excluded)
  int32_t classes = 0;    // tile classes the search tracks
  int32_t stops = 0;      // cells the pet can stop on
  int32_t choices = 0;    // along the path: moves the pet could make
  int32_t trapMoves = 0;  // of those, moves after which some tile can never be painted
  int32_t rootBound = 0;  // the bound at the start, against `swipes` it shows how tight it is
};

// The cheap first check: every tile is crossed by some slide from a reachable stop cell.
bool EveryTilePaintable(const SlideBoard& board);

ExactSlideResult SolveExactSlide(const SlideBoard& board, const ExactSlideOptions& options = {});

// Whether every star still shown can be collected from the pet's cell: Stuck only when the
// search proves it cannot, Unknown when `maxStates` cut the search short.
enum class StarsLeft { Collectable, Stuck, Unknown };
// The game's budget for that proof after each slide: a few milliseconds at most.
constexpr size_t kStuckProofStates = 20'000;
StarsLeft ProveStarsLeft(const SlideBoard& board, size_t maxStates);

}  // namespace sp

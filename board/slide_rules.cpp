/*
 * Computes slides, collected stars, unwinnable levels, edge pieces and swipe directions from plain
 * values, without scene objects or state kept between calls. EndOfSlide is the walk that
 * QuerySlide, Swipe, SwipeCells and TileOutOfReach all rest on, so a change to where it stops
 * alters play and proofs together. Swipe returns a new state and leaves the given one as it was,
 * which lets a caller keep earlier states for undo.
 */
#include "board/slide_rules.h"

#include <cmath>
#include <limits>

namespace sp {

namespace {

// Truncates toward zero; values past int32 (never on a lattice) saturate instead of being UB.
int32_t TruncAbs(float d) {
  float a = std::fabs(d);
  // Written as a negated less-than so that NaN, which fails every comparison, also takes this
  // branch instead of reaching the cast.
  if (!(a < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(a);
}

struct Offset {
  int32_t di = 0, dj = 0;
};

// Row and column step of a direction code; none for a code outside 1..4.
Offset OffsetOf(int32_t dir) {
  switch (dir) {
    case kUp:
      return {-1, 0};
    case kDown:
      return {1, 0};
    case kLeft:
      return {0, -1};
    case kRight:
      return {0, 1};
    default:
      return {};
  }
}

Cell Next(Cell c, Offset o) {
  return {c.i + o.di, c.j + o.dj};
}

// Calls `visit` on each cell after `from` up to and including `to`, along one row or column.
template <typename Visit>
void ForEachCrossed(Cell from, Cell to, Visit visit) {
  // Each difference of two comparisons is -1, 0 or 1. From (3, 2) to (3, 5) the step is (0, 1) and
  // the visits are (3, 3), (3, 4) and (3, 5).
  const Offset o{(to.i > from.i) - (to.i < from.i), (to.j > from.j) - (to.j < from.j)};
  // Stops on equality alone, so both cells must share a row or a column. Equal cells give no
  // visit.
  for (Cell c = from; !(c == to);) {
    c = Next(c, o);
    visit(c);
  }
}

}  // namespace

// The absolute value folds both sides of the origin together: y = 8 and y = 10 both give row 1.
Cell PositionToCell(float x, float y) {
  return {TruncAbs(9.0f - y), TruncAbs(-8.5f - x)};
}

Cell CatPositionToCell(float x, float y) {
  return {TruncAbs(4.5f - y), TruncAbs(-3.0f - x)};
}

SlideEnd EndOfSlide(const CellValues& cells, Cell start, Dir d) {
  auto at = [&](Cell c) { return Grid::Inside(c.i, c.j) ? cells[c.i][c.j] : 0; };
  const Offset o = OffsetOf(d);
  SlideEnd e{start, false};
  // Without a step the walk below would stay on the start cell and never end.
  if (o.di == 0 && o.dj == 0) return e;
  if (at(start) == 0) return e;
  // Ends at the grid's edge at the latest, because cells outside read as 0. For a row 1 1 1 0
  // walked right from column 0, last is column 2 and crossedOne is true. A cell of value 2 is
  // walked over without setting crossedOne.
  for (Cell c = Next(start, o); at(c) != 0; c = Next(c, o)) {
    e.last = c;
    if (at(c) == 1) e.crossedOne = true;
  }
  return e;
}

void QuerySlide(const Grid& grid, Cell start, int32_t dir, SlideResult& last) {
  if (dir < kUp || dir > kRight) return;
  const SlideEnd e = EndOfSlide(grid.v, start, Dir(dir));
  last = {e.crossedOne ? e.last : start, e.crossedOne};
}

SlideState StartState(Cell start) {
  SlideState s{start, {}, 0};
  s.collected.Set(start, 1);
  return s;
}

SlideState Swipe(const Grid& tiles, const SlideState& s, Dir d) {
  const SlideEnd e = EndOfSlide(tiles.v, s.pet, d);
  // A crossed 1 lies after the start, so past this line the pet has moved at least one cell.
  if (!e.crossedOne) return s;
  SlideState next = s;
  ForEachCrossed(s.pet, e.last, [&](Cell c) { next.collected.Set(c, 1); });
  next.pet = e.last;
  ++next.swipes;
  return next;
}

std::vector<Cell> SwipeCells(const Grid& tiles, Cell from, Dir d) {
  std::vector<Cell> cells;
  const SlideEnd e = EndOfSlide(tiles.v, from, d);
  if (e.crossedOne) ForEachCrossed(from, e.last, [&](Cell c) { cells.push_back(c); });
  return cells;
}

bool AllCollected(const Grid& tiles, const SlideState& s) {
  for (int32_t i = 0; i < kGridSize; ++i) {
    for (int32_t j = 0; j < kGridSize; ++j) {
      if (tiles.v[i][j] != 0 && s.collected.v[i][j] == 0) return false;
    }
  }
  return true;
}

// Searches outward over the cells the pet can stop on. Collected tiles can still be crossed, so
// reach does not depend on the stars, and a tile that none of these swipes crosses can never be
// collected.
std::optional<Cell> TileOutOfReach(const Grid& tiles, const SlideState& s) {
  Grid stopped, crossed;  // the cells the pet can stop on; the cells some swipe crosses
  std::vector<Cell> stops{s.pet};
  stopped.Set(s.pet, 1);
  crossed.Set(s.pet, 1);
  // Indexed because stops grows inside the loop, which could invalidate iterators. A cell is
  // marked when it is added, so it enters once and the search ends.
  for (size_t k = 0; k < stops.size(); ++k) {
    for (Dir d : kSwipeDirs) {
      const SlideEnd e = EndOfSlide(tiles.v, stops[k], d);
      if (!e.crossedOne) continue;
      ForEachCrossed(stops[k], e.last, [&](Cell c) { crossed.Set(c, 1); });
      if (stopped.At(e.last) == 0) stopped.Set(e.last, 1), stops.push_back(e.last);
    }
  }
  for (int32_t i = 0; i < kGridSize; ++i) {
    for (int32_t j = 0; j < kGridSize; ++j) {
      if (tiles.v[i][j] != 0 && s.collected.v[i][j] == 0 && crossed.v[i][j] == 0) return Cell{i, j};
    }
  }
  return std::nullopt;
}

std::optional<NeverWonProof> ProveNeverWon(const Grid& tiles, Cell start) {
  const SlideState s = StartState(start);
  bool moves = false;
  // Swipe returns the state with 0 swipes when the pet stays put, so a count above 0 means that
  // this direction moves it.
  for (Dir d : kSwipeDirs) moves = moves || Swipe(tiles, s, d).swipes > 0;
  if (!moves) return NeverWonProof{NeverWon::NoFirstSwipe, start};
  if (std::optional<Cell> tile = TileOutOfReach(tiles, s))
    return NeverWonProof{NeverWon::TileOutOfReach, *tile};
  // No proof was found, which does not mean that the level can be won.
  return std::nullopt;
}

std::vector<EdgePieces> ShadowPieces(const std::vector<Cell>& tiles) {
  // Which tile stands in each cell; a later tile in the same cell replaces an earlier one.
  std::array<std::array<int32_t, kGridSize>, kGridSize> tileAt;
  for (auto& row : tileAt) row.fill(-1);
  for (size_t k = 0; k < tiles.size(); ++k) {
    if (Grid::Inside(tiles[k].i, tiles[k].j)) tileAt[tiles[k].i][tiles[k].j] = int32_t(k);
  }
  auto tileIn = [&](int32_t i, int32_t j) { return Grid::Inside(i, j) ? tileAt[i][j] : -1; };

  std::vector<EdgePieces> out(tiles.size());
  for (size_t k = 0; k < tiles.size(); ++k) {
    auto [i, j] = tiles[k];
    EdgePieces& p = out[k];
    if (tileIn(i + 1, j) < 0) p.slot4 = true;
    if (tileIn(i, j + 1) < 0) p.slot5 = true;
    if (p.slot4 && p.slot5) p.slot6 = true;
  }
  // A second pass, because slot7 reads slot4 of another tile that may come later in the list. With
  // tiles at (1, 0) and (0, 1), the empty cell (1, 1) is right of the first and below the second,
  // so the first gets slot7.
  for (size_t k = 0; k < tiles.size(); ++k) {
    auto [i, j] = tiles[k];
    int32_t upRight = tileIn(i - 1, j + 1);
    if (out[k].slot5 && upRight >= 0 && out[upRight].slot4) out[k].slot7 = true;
  }
  return out;
}

int32_t NextStarFlyIndex(int32_t count, int32_t poolSize) {
  ++count;
  // With a pool of 6, the calls from 0 give 1, 2, 3, 4 and then 0, since 5 reaches poolSize - 1. A
  // pool of 1 or 2 stays on entry 0.
  if (count >= poolSize - 1) count = 0;
  return count;
}

bool IsWon(const std::vector<bool>& starShown) {
  for (bool shown : starShown) {
    if (shown) return false;
  }
  return true;
}

// Equal cells give kLeft, so the caller should pass two different ones.
Dir StepDir(Cell from, Cell to) {
  if (from.i == to.i) return to.j > from.j ? kRight : kLeft;
  return to.i > from.i ? kDown : kUp;
}

bool IsSwipe(Vec2 d) {
  return d.Length() > 12.0f;
}

int32_t ClassifySwipe(Vec2 d) {
  // When x is the larger in size, x < y holds exactly when x is negative: (-20, 5) is left.
  // Otherwise the same test gives the sign of y: (2, 15) is up and (3, -15) is down.
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x < d.y ? kLeft : kRight;
  return d.x < d.y ? kUp : kDown;
}

}  // namespace sp

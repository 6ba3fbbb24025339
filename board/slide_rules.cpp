/*
 * Works out cells, slides, edge pieces and swipe directions from plain values and keeps no state
 * between calls, so results depend on the arguments alone.
 */
#include "board/slide_rules.h"

#include <cmath>
#include <limits>

namespace sp {

namespace {

// Truncates toward zero; values past int32 (never on a lattice) saturate instead of being UB.
int32_t TruncAbs(float d) {
  float a = std::fabs(d);
  // The test is negated so that NaN takes this branch too; 2147483648 is the first float past the
  // int32 range.
  if (!(a < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(a);
}

}  // namespace

Cell PositionToCell(float x, float y) {
  // Taking the magnitude folds positions beyond the left edge back in: x = -9.5 and x = -7.5 both
  // give column 1.
  return {TruncAbs(9.0f - y), TruncAbs(-8.5f - x)};
}

Cell CatPositionToCell(float x, float y) {
  return {TruncAbs(4.5f - y), TruncAbs(-3.0f - x)};
}

void QuerySlide(const Grid& grid, Cell start, int32_t dir, SlideResult& last) {
  int32_t di = 0, dj = 0;
  switch (dir) {
    case kUp:
      di = -1;
      break;
    case kDown:
      di = 1;
      break;
    case kLeft:
      dj = -1;
      break;
    case kRight:
      dj = 1;
      break;
    default:
      return;
  }
  SlideResult r{start, false};
  Cell c = start;
  // With tiles in columns 1 to 3, a slide right from column 1 stops on empty column 4 and steps
  // back to 3. The start cell itself does not set check_Value_1.
  while (grid.At(c) != 0) {
    c = {c.i + di, c.j + dj};
    if (grid.At(c) == 1) r.check_Value_1 = true;
  }
  if (r.check_Value_1) r.info_Last = {c.i - di, c.j - dj};
  last = r;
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
  // Needs its own pass, because slot7 reads slot4 of a tile that may come later in the list. With
  // tiles only at (1, 0) and (0, 1), cell (1, 1) is empty and the first tile gets slot7.
  for (size_t k = 0; k < tiles.size(); ++k) {
    auto [i, j] = tiles[k];
    int32_t upRight = tileIn(i - 1, j + 1);
    if (out[k].slot5 && upRight >= 0 && out[upRight].slot4) out[k].slot7 = true;
  }
  return out;
}

int32_t NextStarFlyIndex(int32_t count, int32_t poolSize) {
  ++count;
  // A pool of 5 gives 1, 2, 3, 0 in turn; a pool of one or two stays on 0.
  if (count >= poolSize - 1) count = 0;
  return count;
}

bool IsWon(const std::vector<bool>& starShown) {
  for (bool shown : starShown) {
    if (shown) return false;
  }
  return true;
}

Dir StepDir(Cell from, Cell to) {
  if (from.i == to.i) return to.j > from.j ? kRight : kLeft;
  return to.i > from.i ? kDown : kUp;
}

bool IsSwipe(Vec2 d) {
  return d.Length() > 12.0f;
}

int32_t ClassifySwipe(Vec2 d) {
  // The larger component's sign settles the comparison: (-20, 5) is left and (3, 15) is up.
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x < d.y ? kLeft : kRight;
  return d.x < d.y ? kUp : kDown;
}

}  // namespace sp

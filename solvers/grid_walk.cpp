/*
 * Lays tiles out on a 9 x 7 grid, derives which tiles touch, and backtracks over that adjacency
 * for paths through all of them. Start runs Prepare and, if the layout is accepted, GGTT, which
 * opens the recursion in Try. The search reads n, A, L and DanhDau, so Prepare has to fill them
 * first; it adds to n and TransBtnArray without clearing them, so it expects a fresh object.
 */
#include "solvers/grid_walk.h"

#include <limits>

#include "board/slide_rules.h"
#include "solvers/text.h"

namespace sp {

namespace {

// Calls made after the budget is spent: each open level finishes its loop with calls that
// return at once, at most four per level of a path of at most 63 tiles.
constexpr int32_t kLargestBudget = std::numeric_limits<int32_t>::max() - 1000;

}  // namespace

TT::TT(SolverLog log) : log_(std::move(log)) {
  for (auto& row : InputObjMath) row.fill(-1);
}

bool TT::RejectLayout() {
  const auto& tiles = transBtn.level;
  if (tiles.empty()) {
    Log("TT: the level object has no tiles");
    return true;
  }
  if (numerTry > kLargestBudget) {
    Line("TT: numerTry ", numerTry, " is larger than ", kLargestBudget);
    return true;
  }
  std::array<std::array<int32_t, kCols>, kRows> owner;
  for (auto& row : owner) row.fill(-1);
  for (size_t k = 0; k < tiles.size(); ++k) {
    Cell c = CatPositionToCell(tiles[k].x, tiles[k].y);
    if (c.i >= kRows || c.j >= kCols) {
      Line("TT: tile ", k, " at ", PointText(tiles[k].x, tiles[k].y), " maps to cell ",
           CellText(c.i, c.j), ", outside the 9 x 7 grid");
      return true;
    }
    // A second tile would overwrite the first in the grid, so n, counted from filled cells, would
    // fall below the tile count and the highest tile number would index past A.
    if (owner[c.i][c.j] >= 0) {
      Line("TT: tiles ", owner[c.i][c.j], " and ", k, " share cell ", CellText(c.i, c.j));
      return true;
    }
    owner[c.i][c.j] = int32_t(k);
  }
  return false;
}

bool TT::Prepare() {
  if (RejectLayout()) return false;
  for (size_t k = 0; k < transBtn.level.size(); ++k) TransBtnArray.push_back(int32_t(k));
  for (int32_t k : TransBtnArray)
    ConvertPositionToArray(transBtn.level[k].x, transBtn.level[k].y, k);
  for (int32_t i = 0; i < kRows; ++i) {
    for (int32_t j = 0; j < kCols; ++j) {
      // Zero marks an empty cell, so tile 0 has to be stored as 1.
      if (InputObjMath[i][j] >= 0) A_Start[i][j] = InputObjMath[i][j] + 1;
    }
  }
  for (const auto& row : A_Start) {
    for (int32_t v : row) {
      if (v != 0) ++n;
    }
  }
  D = 0;
  A.assign(n, std::vector<int32_t>(n, 0));
  SetNumerFor_A_Start_To_A();
  KhoiTao();
  return true;
}

void TT::Start() {
  if (Prepare()) GGTT();
}

void TT::ConvertPositionToArray(float x, float y, int32_t obj) {
  Cell c = CatPositionToCell(x, y);
  info.iIndex = c.i;
  info.jIndex = c.j;
  InputMath[c.i][c.j] = 1;
  InputObjMath[c.i][c.j] = obj;
}

int32_t TT::Neighbour(int32_t i, int32_t j) const {
  if (i < 0 || i >= kRows || j < 0 || j >= kCols || A_Start[i][j] == 0) return -1;
  return A_Start[i][j];
}

int32_t TT::CheckElementUp(int32_t i, int32_t j) const {
  return Neighbour(i - 1, j);
}
int32_t TT::CheckElementDown(int32_t i, int32_t j) const {
  return Neighbour(i + 1, j);
}
int32_t TT::CheckElementLerp(int32_t i, int32_t j) const {
  return Neighbour(i, j - 1);
}
int32_t TT::CheckElementRight(int32_t i, int32_t j) const {
  return Neighbour(i, j + 1);
}

void TT::SetNumerFor_A_Start_To_A() {
  for (int32_t i = 0; i < kRows; ++i) {
    for (int32_t j = 0; j < kCols; ++j) {
      int32_t v = A_Start[i][j];
      if (v == 0) continue;
      for (int32_t q = 0; q < 4; ++q) {
        switch (q) {
          case 0:
            indexB = CheckElementUp(i, j);
            break;
          case 1:
            indexB = CheckElementDown(i, j);
            break;
          case 2:
            indexB = CheckElementLerp(i, j);
            break;
          default:
            indexB = CheckElementRight(i, j);
            break;
        }
        // With tile 0 at [0, 0] and tile 1 at [0, 1], v is 1 and the right neighbour 2, so A[0][1]
        // is set.
        if (indexB != -1) A[v - 1][indexB - 1] = 1;
      }
    }
  }
}

void TT::KhoiTao() {
  DanhDau.assign(n, 0);
  L.assign(n, 0);
  DanhDau[D] = 1;
  L[0] = D;
}

void TT::GGTT() {
  Try(1);
  // A path cut short by the budget also raises Dem, so this means the whole search ended without a
  // full path.
  if (Dem == 0) Log("KC");
}

// Dinh counts the tiles already placed, so L[Dinh - 1] is the path's end. The loop goes on after a
// success: on a 2 x 2 square numbered by rows, calls 4 and 7 both report.
void TT::Try(int32_t Dinh) {
  ++countTT;
  if (countTT > numerTry || Dinh == n) {
    InDuongDi(Dinh);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    if (A[L[Dinh - 1]][i] >= 1 && DanhDau[i] == 0) {
      L[Dinh] = i;
      DanhDau[i] = 1;
      Try(Dinh + 1);
      L[Dinh] = 0;
      DanhDau[i] = 0;
    }
  }
}

void TT::InDuongDi(int32_t Dinh) {
  if (!isInFist) {
    isInFist = true;
    ++Dem;
    for (int32_t d = 1; d < Dinh; ++d) {
      hint += std::to_string(L[d]);
      hint += '-';
    }
    Log(hint);
  }
  Line("xxx___", countTT);
  // In 64 bits a very negative numerTry cannot overflow the subtraction.
  if (int64_t(countTT) > int64_t(numerTry) - 500) Log("Thêm số Try ngay");
}

}  // namespace sp

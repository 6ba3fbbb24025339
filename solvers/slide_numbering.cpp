// The automatic run, the working grid and the reachability numbering of the slide solver.
#include <algorithm>
#include <string>

#include "board/slide_rules.h"
#include "solvers/numbering_rules.h"
#include "solvers/slide_solver.h"
#include "solvers/text.h"

namespace sp {

namespace {

// Turns the level's tiles into a grid, finds out whether slides from tile 0 can cover it, and
// builds the move graph that the path search walks. Start drives the run: level check, grid
// filling, Danh_So, then Save_List_Co_The_Di_Den, TimDuong and the hint. The steps share
// InputMath, where 0 is no tile, 1 a tile not yet crossed and 2 a painted one, and list_Point_So,
// whose positions serve as node numbers. Danh_So must leave no 1 behind, or Start ends before the
// graph is built.
const char kHyphens[] = "---------------------------------------------";  // 45

}  // namespace

Algorithm::Algorithm(SolverLog log) : log_(std::move(log)) {
  // Tile numbers start at 0, so an empty cell needs -1.
  for (auto& row : InputObjMath) row.fill(-1);
}

// Cells outside the grid read as 0, the same as a cell without a tile.
int32_t Algorithm::At(int32_t i, int32_t j) const {
  return (i >= 0 && i < kSize && j >= 0 && j < kSize) ? InputMath[i][j] : 0;
}

// The cell must hold a tile: the -1 of an empty cell would index before the tile list.
int32_t Algorithm::NodeOf(int32_t i, int32_t j) const {
  return transBtn.level.tiles[InputObjMath[i][j]].Index_Value;
}

// True means rejected, with one line logged. It runs before Start changes anything, so a rejected
// level leaves the grid and lists as they were.
bool Algorithm::RejectLevel() {
  const auto& tiles = transBtn.level.tiles;
  if (tiles.empty()) {
    Log("Algorithm: the level object has no tiles");
    return true;
  }
  for (size_t k = 0; k < tiles.size(); ++k) {
    Cell c = PositionToCell(tiles[k].x, tiles[k].y);
    if (c.i >= kSize || c.j >= kSize) {
      Line("Algorithm: tile ", k, " at ", PointText(tiles[k].x, tiles[k].y), " maps to cell ",
           CellText(c.i, c.j), ", outside the 18 x 18 grid");
      return true;
    }
  }
  // The start cell comes from tile 0's world position while the tiles use their local ones.
  float wx = transBtn.level.x + tiles[0].x, wy = transBtn.level.y + tiles[0].y;
  Cell world = PositionToCell(wx, wy), local = PositionToCell(tiles[0].x, tiles[0].y);
  if (!(world == local)) {
    Line("Algorithm: tile 0's world position ", PointText(wx, wy), " gives cell ",
         CellText(world.i, world.j), " but its local position gives ", CellText(local.i, local.j));
    return true;
  }
  return false;
}

void Algorithm::Start() {
  if (RejectLevel()) return;
  // The handler holds `this`, so the object must stay at its address while the button can be
  // clicked. It is added before the search, so picking a hint by hand works on levels without a
  // path too.
  btn_Creat_Hint.onClick.push_back([this] { Creat_Hint_Bang_Tay(); });
  transBtn.level.camera_Size = mainCameraOrthographicSize;
  auto& tiles = transBtn.level.tiles;
  for (size_t k = 0; k < tiles.size(); ++k) TransBtnArray.push_back(int32_t(k));
  for (int32_t k : TransBtnArray) ConvertPositionToArray(tiles[k].x, tiles[k].y, k);
  Debug_Array();
  // ConvertPositionToArray leaves `info` on the last tile, so the start cell can only be set after
  // that loop.
  info = ConvertPositionToInfo(transBtn.level.x + tiles[0].x, transBtn.level.y + tiles[0].y);
  Log(kHyphens);
  Danh_So(info);
  Debug_Array();
  if (khongCoDuongDi) return;
  Log(kHyphens);
  Save_List_Co_The_Di_Den();
  TimDuong();
  Set_Hint_Design();
}

// Indexes both grids without a bounds check and relies on RejectLevel having passed.
void Algorithm::ConvertPositionToArray(float x, float y, int32_t obj) {
  Cell c = PositionToCell(x, y);
  info = {c.i, c.j};
  InputMath[c.i][c.j] = 1;
  InputObjMath[c.i][c.j] = obj;
  transBtn.level.tiles[obj].index_I = c.i;
  transBtn.level.tiles[obj].index_J = c.j;
}

Algorithm::Info Algorithm::ConvertPositionToInfo(float x, float y) {
  Cell c = PositionToCell(x, y);
  info_Convert = {c.i, c.j};
  return info_Convert;
}

void Algorithm::Debug_Array() {
  for (int32_t i = 0; i < kSize; ++i) {
    str.clear();
    for (int32_t j = 0; j < kSize; ++j) {
      str += std::to_string(InputMath[i][j]);
      str += '-';
    }
    Log(str);
  }
}

// The slide rule over the working grid; a slide that crosses only painted cells (2) still ends
// on its last cell when the move graph asks (isNotDuongDi).
Algorithm::Info Algorithm::Slide(int32_t i, int32_t j, Dir d, bool isNotDuongDi) {
  const SlideEnd e = EndOfSlide(InputMath, {i, j}, d);
  check_Value_1 = e.crossedOne;
  // Returning the start cell is how callers learn that there was no useful move.
  info_Last = check_Value_1 || isNotDuongDi ? Info{e.last.i, e.last.j} : Info{i, j};
  return info_Last;
}

Algorithm::Info Algorithm::Check_Last_Up(int32_t i, int32_t j, bool isNotDuongDi) {
  return Slide(i, j, kUp, isNotDuongDi);
}
Algorithm::Info Algorithm::Check_Last_Down(int32_t i, int32_t j, bool isNotDuongDi) {
  return Slide(i, j, kDown, isNotDuongDi);
}
Algorithm::Info Algorithm::Check_Last_Right(int32_t i, int32_t j, bool isNotDuongDi) {
  return Slide(i, j, kRight, isNotDuongDi);
}
Algorithm::Info Algorithm::Check_Last_Lerp(int32_t i, int32_t j, bool isNotDuongDi) {
  return Slide(i, j, kLeft, isNotDuongDi);
}

// Paints both ends too. `dir` is a NumberingDir, where right is 3 and left is 4; Dir has them
// swapped. With the wrong code, a slide from column 2 to 5 would enter the left loop and paint
// nothing.
void Algorithm::Gan_2(Info s, Info e, int32_t dir) {
  auto mark = [&](int32_t i, int32_t j) {
    if (i >= 0 && i < kSize && j >= 0 && j < kSize) InputMath[i][j] = 2;
  };
  switch (dir) {
    case kNumberUp:
      for (int32_t r = s.iIndex; r >= e.iIndex; --r) mark(r, s.jIndex);
      break;
    case kNumberDown:
      for (int32_t r = s.iIndex; r <= e.iIndex; ++r) mark(r, s.jIndex);
      break;
    case kNumberRight:
      for (int32_t c = s.jIndex; c <= e.jIndex; ++c) mark(s.iIndex, c);
      break;
    case kNumberLeft:
      for (int32_t c = s.jIndex; c >= e.jIndex; --c) mark(s.iIndex, c);
      break;
    default:
      break;
  }
}

// Breadth-first: slide ends join the back of the queue while the front is expanded. Only slides
// that cross a 1 count, and each is painted at once, so the queue runs dry. Three tiles in a row,
// starting at the left: the slide right paints them and adds node 1; from there the way back
// crosses only 2s and adds nothing.
void Algorithm::Danh_So(Info info_Start) {
  list_Danh_So.push_back(info_Start);
  list_Point_So.push_back(info_Start);
  count_ThuatToan = 0;
  while (!list_Danh_So.empty()) {
    Line("list_Danh_So", list_Danh_So.size());
    ++count_ThuatToan;
    // The round that reaches the limit expands nothing: a limit of 5 allows four expansions. The
    // scan for leftover 1s still decides the result afterwards.
    if (count_ThuatToan >= number_ThuatToan) {
      Log(">>>>>>>>>>>>>>Tran Bo Nho Danh So");
      break;
    }
    Info h = list_Danh_So.front();
    for (int32_t dir = kNumberUp; dir <= kNumberLeft; ++dir) {
      info_DanhSo = Slide(h.iIndex, h.jIndex, DirOfNumbering(NumberingDir(dir)), false);
      if (info_DanhSo == h) continue;
      list_Danh_So.push_back(info_DanhSo);
      list_Point_So.push_back(info_DanhSo);
      Gan_2(h, info_DanhSo, dir);
      info_Couple = {h.iIndex, h.jIndex, info_DanhSo.iIndex, info_DanhSo.jIndex};
      list_Couple.push_back(info_Couple);
    }
    list_Danh_So.erase(list_Danh_So.begin());
  }
  Line("list_Danh_So_E", list_Danh_So.size());
  Line("count_ThuatToan", count_ThuatToan);
  Line("list_Danh_So_CKKK", list_Danh_So.size());
  for (const auto& row : InputMath) {
    for (int32_t v : row) {
      // A 1 here was crossed by no slide. That includes the start cell itself when no slide leaves
      // it, as with a single tile.
      if (v == 1) check_1_VoNghiem = true;
    }
  }
  if (check_1_VoNghiem) {
    Log("KO CO");
    khongCoDuongDi = true;
  } else {
    Log("CO DUONG DI");
  }
}

// True when the straight stretch from s to e, ends included, holds a painted cell. If the rows
// differ, only the column of s is looked at.
bool Algorithm::Check_1(Info s, Info e) const {
  if (s == e) return false;
  bool found = false;
  if (s.iIndex != e.iIndex) {
    int32_t lo = std::min(s.iIndex, e.iIndex), hi = std::max(s.iIndex, e.iIndex);
    for (int32_t r = lo; r <= hi; ++r) {
      if (At(r, s.jIndex) == 2) found = true;
    }
  } else {
    int32_t lo = std::min(s.jIndex, e.jIndex), hi = std::max(s.jIndex, e.jIndex);
    for (int32_t c = lo; c <= hi; ++c) {
      if (At(s.iIndex, c) == 2) found = true;
    }
  }
  return found;
}

// Sets the stretch that Check_1 examines back to 1, ends included; equal ends change nothing.
void Algorithm::Gan_1(Info s, Info e) {
  if (s == e) return;
  auto paint = [&](int32_t i, int32_t j) {
    if (i >= 0 && i < kSize && j >= 0 && j < kSize) InputMath[i][j] = 1;
  };
  if (s.iIndex != e.iIndex) {
    int32_t lo = std::min(s.iIndex, e.iIndex), hi = std::max(s.iIndex, e.iIndex);
    for (int32_t r = lo; r <= hi; ++r) paint(r, s.jIndex);
  } else {
    int32_t lo = std::min(s.jIndex, e.jIndex), hi = std::max(s.jIndex, e.jIndex);
    for (int32_t c = lo; c <= hi; ++c) paint(s.iIndex, c);
  }
}

void Algorithm::Save_List_Co_The_Di_Den() {
  auto& tiles = transBtn.level.tiles;
  for (size_t k = 0; k < list_Point_So.size(); ++k) {
    // Danh_So can list a cell more than once. The later position overwrites the earlier: a cell at
    // 2 and 5 becomes node 5, though both entries are expanded below.
    SlideTile& t = tiles[InputObjMath[list_Point_So[k].iIndex][list_Point_So[k].jIndex]];
    t.label = std::to_string(k);
    t.Index_Value = int32_t(k);
  }
  // The list grows while it is walked: a new slide end becomes a node expanded later on.
  for (size_t k = 0; k < list_Point_So.size(); ++k) {
    std::vector<int32_t> n;
    soHuongToiThieuLa2 = 0;
    for (int32_t dir = kNumberUp; dir <= kNumberLeft; ++dir) {
      // A copy, since the push_back below may move the list's storage.
      Info c = list_Point_So[k];
      info_DanhSo = Slide(c.iIndex, c.jIndex, DirOfNumbering(NumberingDir(dir)), true);
      if (info_DanhSo == c) continue;
      SlideTile& t = tiles[InputObjMath[info_DanhSo.iIndex][info_DanhSo.jIndex]];
      // Once two directions have counted, an end without a number is dropped, while numbered ends
      // are still linked. If up and down lead to nodes 3 and 4, a new cell to the right is
      // skipped, but node 0 to the left is added.
      if (t.Index_Value == -1 && soHuongToiThieuLa2 > 1) continue;
      ++soHuongToiThieuLa2;
      if (t.Index_Value == -1) {
        t.Index_Value = int32_t(list_Point_So.size());
        t.label = std::to_string(t.Index_Value);
        n.push_back(t.Index_Value);
        list_Point_So.push_back(info_DanhSo);
      } else {
        n.push_back(t.Index_Value);
      }
    }
    // Pushed even when empty, so entry k holds the moves of list_Point_So[k].
    list_Info_DuongDi.push_back({std::move(n)});
  }
  Debug_DuongDiCoTheDen();
}

void Algorithm::Debug_DuongDiCoTheDen() {
  Line("SLLLL", list_Info_DuongDi.size());
  for (size_t k = 0; k < list_Info_DuongDi.size(); ++k) {
    // Prints the cell's node number rather than k; they differ for the earlier entries of a
    // repeated cell.
    str = Cat(NodeOf(list_Point_So[k].iIndex, list_Point_So[k].jIndex), "/");
    for (int32_t m : list_Info_DuongDi[k].list_DuongDi) {
      str += std::to_string(m);
      str += '-';
    }
    Log(str);
  }
}

}  // namespace sp

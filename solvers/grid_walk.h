#pragma once
// The backtracking walk of the cat-grid design scene (`TT`): a depth-first search for an order
// that visits every tile once, each step to the tile above, below, left or right, starting on
// tile 0. The first order it reaches is logged as a path text ("0-2-1-3-").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "solvers/slide_solver.h"  // SolverLog

namespace sp {

// A tile of the cat-grid design scene: its local position in the level object.
struct CatTile {
  float x = 0, y = 0;
};

// `transBtn` of the design scene: child 0 is the level object, whose children are the tiles.
struct CatLevelParent {
  std::vector<CatTile> level;
};

class TT {
 public:
  static constexpr int32_t kRows = 9, kCols = 7;

  struct Info {
    int32_t iIndex = 0, jIndex = 0, value = 0;
  };
  using Grid = std::array<std::array<int32_t, kCols>, kRows>;

  explicit TT(SolverLog log);

  // Fields, in declaration order.
  int32_t D = 0;
  int32_t n = 0;
  int32_t countTT = 0;
  Grid A_Start{};
  std::vector<int32_t> DanhDau;
  std::vector<int32_t> L;
  std::vector<std::vector<int32_t>> A;
  int32_t indexB = 0;
  int32_t Dem = 0;
  bool isInFist = false;
  std::string hint = "0-";
  int32_t numerTry = 0;
  CatLevelParent transBtn;
  std::vector<int32_t> TransBtnArray;  // tile numbers
  Info info;
  Grid InputMath{};
  Grid InputObjMath{};  // tile number in each cell, -1 for none

  // The search run of the first frame.
  void Start();
  // Steps before the search: the grid, the adjacency and the start. A layout it cannot search
  // (no tiles, a tile outside the 9 x 7 grid, two tiles in one cell, a budget the call counter
  // cannot hold) is rejected with one log line and false.
  bool Prepare();

  void ConvertPositionToArray(float x, float y, int32_t obj);
  int32_t CheckElementUp(int32_t i, int32_t j) const;
  int32_t CheckElementDown(int32_t i, int32_t j) const;
  int32_t CheckElementLerp(int32_t i, int32_t j) const;
  int32_t CheckElementRight(int32_t i, int32_t j) const;
  void SetNumerFor_A_Start_To_A();
  void KhoiTao();
  void GGTT();
  void Try(int32_t Dinh);
  void InDuongDi(int32_t Dinh);

  void Log(std::string_view line) { log_(line); }
  template <class... Parts>
  void Line(const Parts&... parts) {
    line_.clear();
    (text_detail::Put(line_, parts), ...);
    log_(line_);
  }

 private:
  bool RejectLayout();
  int32_t Neighbour(int32_t i, int32_t j) const;

  SolverLog log_;
  std::string line_;
};

}  // namespace sp

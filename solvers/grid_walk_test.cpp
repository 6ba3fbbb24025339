#include "solvers/grid_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solvers/grid_walk_first.h"

namespace sp {
namespace {

using Lines = std::vector<std::string>;
using Cells = std::vector<std::pair<int, int>>;  // row, column; tile k stands in cells[k]

struct Walk {
  Lines log;
  TT tt{[this](std::string_view l) { log.emplace_back(l); }};
  Walk(const Cells& cells, int32_t budget) {
    for (auto [i, j] : cells) tt.transBtn.level.push_back({-3.0f + float(j), 4.5f - float(i)});
    tt.numerTry = budget;
  }
};

Lines Plain(const Cells& cells, int32_t budget) {
  Walk w(cells, budget);
  w.tt.Start();
  return w.log;
}

Lines First(const Cells& cells, int32_t budget, int32_t* calls = nullptr) {
  Walk w(cells, budget);
  Start_First(w.tt);
  if (calls) *calls = w.tt.countTT;
  return w.log;
}

TEST(GridWalk, LogsOfSmallLayouts) {
  struct Case {
    const char* name;
    Cells cells;
    int32_t budget;
    Lines log;
  };
  const Case cases[] = {
      {"one tile", {{4, 3}}, 1000, {"0-", "xxx___1"}},
      {"one tile, small budget", {{4, 3}}, 500, {"0-", "xxx___1", "Thêm số Try ngay"}},
      {"four in a row", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 1000, {"0-1-2-3-", "xxx___4"}},
      // Tile 0 is next to 1 and 2; every full path logs its call count.
      {"2 x 2 square", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 1000, {"0-1-3-2-", "xxx___4", "xxx___7"}},
      {"budget 0", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 0, {"0-", "xxx___1", "Thêm số Try ngay"}},
      {"budget spent mid-path",
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
       2,
       {"0-1-2-", "xxx___3", "Thêm số Try ngay"}},
      {"disconnected", {{0, 0}, {0, 2}}, 1000, {"KC"}},
      // Numbers follow child order, not cell order.
      {"numbered out of order", {{2, 2}, {2, 4}, {2, 3}}, 1000, {"0-2-1-", "xxx___3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Plain(c.cells, c.budget), c.log) << c.name;
}

TEST(GridWalk, RejectsLayoutsItCannotNumber) {
  struct Case {
    std::vector<CatTile> tiles;
    int32_t budget;
    std::string line;
  };
  const Case cases[] = {
      {{}, 10, "TT: the level object has no tiles"},
      {{{-3, 4.5f}, {-3, -5}},
       10,
       "TT: tile 1 at (-3, -5) maps to cell [9, 0], outside the 9 x 7 grid"},
      {{{-3, 4.5f}, {4, 4.5f}},
       10,
       "TT: tile 1 at (4, 4.5) maps to cell [0, 7], outside the 9 x 7 grid"},
      {{{-3, 4.5f}, {-2, 4.5f}, {-2.5f, 4.5f}}, 10, "TT: tiles 0 and 2 share cell [0, 0]"},
      {{{-3, 4.5f}}, 2147483000, "TT: numerTry 2147483000 is larger than 2147482647"},
  };
  for (const auto& c : cases) {
    Lines log;
    TT tt([&](std::string_view l) { log.emplace_back(l); });
    tt.transBtn.level = c.tiles;
    tt.numerTry = c.budget;
    tt.Start();
    EXPECT_EQ(log, Lines{c.line});
    EXPECT_EQ(tt.countTT, 0);
  }
}

TEST(GridWalkFirst, StopsAtTheFirstPath) {
  EXPECT_EQ(First({{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 1000), (Lines{"0-1-3-2-", "xxx___4"}));
  EXPECT_EQ(First({{4, 3}}, 1000), (Lines{"0-", "xxx___1"}));
  EXPECT_EQ(First({{0, 0}, {0, 2}}, 1000), (Lines{"KC"}));
  EXPECT_EQ(First({{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 0),
            (Lines{"0-", "xxx___1", "Thêm số Try ngay"}));
}

TEST(GridWalkFirst, ProvesColourImbalanceAtTheFirstCall) {
  // A plus: the centre and its four arms; four cells of one colour against one.
  int32_t calls = 0;
  EXPECT_EQ(First({{3, 2}, {4, 2}, {2, 2}, {3, 1}, {3, 3}}, 1000000, &calls), Lines{"KC"});
  EXPECT_EQ(calls, 1);
}

TEST(GridWalkFirst, ProvesPinnedCornersAtTheFirstCall) {
  // The top-left dead end must be the last tile and the corridor below it takes its neighbour's
  // other edge, which leaves the tile right of that neighbour a second dead end: no path. The
  // earlier rules alone needed 19350 calls on this shape.
  const char* rows[] = {"#.####.", "#######", "#.#####", "#######", "####S##",
                        "#######", ".######", ".######", "...####"};
  Cells cells{{4, 4}};
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 7; ++j) {
      if (rows[i][j] == '#') cells.push_back({i, j});
    }
  }
  int32_t calls = 0;
  EXPECT_EQ(First(cells, 100000000, &calls), Lines{"KC"});
  EXPECT_EQ(calls, 1);
}

TEST(GridWalkFirst, FullGridNeedsNoBacktracking) {
  Cells all;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 7; ++j) all.push_back({i, j});
  }
  int32_t calls = 0;
  Lines log = First(all, 1000000, &calls);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(calls, 63);
}

// Random connected shapes on the 9 x 7 grid, tiles numbered in a random order.
Cells RandomShape(std::mt19937& rng, int size) {
  std::set<std::pair<int, int>> in;
  Cells cells{{int(rng() % 9), int(rng() % 7)}};
  in.insert(cells[0]);
  while (int(cells.size()) < size) {
    auto [i, j] = cells[rng() % cells.size()];
    static const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int k = rng() % 4;
    std::pair<int, int> c{i + d[k][0], j + d[k][1]};
    if (c.first < 0 || c.first >= 9 || c.second < 0 || c.second >= 7 || in.count(c)) continue;
    in.insert(c);
    cells.push_back(c);
  }
  std::shuffle(cells.begin(), cells.end(), rng);
  return cells;
}

TEST(GridWalkFirst, SamePathAsThePlainSearch) {
  std::mt19937 rng(20240601);
  int compared = 0;
  for (int k = 0; k < 300; ++k) {
    Cells cells = RandomShape(rng, 3 + int(rng() % 14));
    const int32_t budget = 300000;
    Walk plain(cells, budget);
    plain.tt.Start();
    if (plain.tt.countTT > budget) continue;  // the plain search did not finish
    Lines first = First(cells, budget);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], plain.log[0]) << "shape " << k;
    ++compared;
  }
  EXPECT_GT(compared, 250);
}

}  // namespace
}  // namespace sp

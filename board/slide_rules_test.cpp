#include "board/slide_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sp {
namespace {

TEST(PositionToCell, TruncatesTowardZero) {
  struct Case {
    float x, y;
    Cell cell;
  };
  const Case cases[] = {
      {-8.5f, 9.0f, {0, 0}},         {8.5f, -8.0f, {17, 17}},
      {0.5f, 0.0f, {9, 9}},          {-8.5f + 2.9f, 9.0f, {0, 2}},  // truncated, not rounded
      {-8.5f, 9.0f - 0.99f, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PositionToCell(c.x, c.y), c.cell) << c.x << ", " << c.y;
  }
}

TEST(PositionToCell, CatGrid) {
  EXPECT_EQ(CatPositionToCell(-3.0f, 4.5f), (Cell{0, 0}));
  EXPECT_EQ(CatPositionToCell(3.0f, -3.5f), (Cell{8, 6}));
  EXPECT_EQ(CatPositionToCell(0.0f, 0.5f), (Cell{4, 3}));
}

// Grid drawn as rows of characters: '.' 0, '1' a tile, '2' a solver cell; origin top left.
Grid Draw(std::initializer_list<std::string> rows, int32_t top = 0) {
  Grid g;
  int32_t i = top;
  for (const std::string& row : rows) {
    for (int32_t j = 0; j < int32_t(row.size()); ++j) {
      if (row[j] != '.') g.Set({i, j}, row[j] - '0');
    }
    ++i;
  }
  return g;
}

TEST(QuerySlide, EndsAndCheckValue) {
  // Row 5: tiles at columns 3..7 and 9..11; column 3 holds tiles in rows 4..6;
  // row 8 carries a run of solver cells (value 2) at columns 3..5.
  const Grid g = Draw(
      {
          "...1........",
          "...11111.111",
          "...1........",
          "............",
          "...2221.....",
      },
      4);
  struct Case {
    Cell start;
    int32_t dir;
    Cell end;
    bool check;
  };
  const Case cases[] = {
      {{5, 3}, kRight, {5, 7}, true},  // stops before the gap; tiles past it stay untouched
      {{5, 3}, kLeft, {5, 3}, false},  // empty neighbour: no move
      {{5, 7}, kLeft, {5, 3}, true},   // back over collected tiles to the row's last tile
      {{5, 9}, kLeft, {5, 9}, false},  // the gap is right there
      {{5, 3}, kUp, {4, 3}, true},
      {{5, 3}, kDown, {6, 3}, true},
      {{4, 3}, kDown, {6, 3}, true},
      {{8, 3}, kRight, {8, 6}, true},  // passes over value 2, the 1 at the end counts
      {{8, 5}, kLeft, {8, 5}, false},  // only value 2 crossed: stays
      {{5, 11}, kRight, {5, 11}, false},
  };
  for (const Case& c : cases) {
    SlideResult r{{-1, -1}, true};
    QuerySlide(g, c.start, c.dir, r);
    EXPECT_EQ(r.info_Last, c.end) << c.start.i << "," << c.start.j << " dir " << c.dir;
    EXPECT_EQ(r.check_Value_1, c.check) << c.start.i << "," << c.start.j << " dir " << c.dir;
  }
}

TEST(QuerySlide, UnknownDirectionKeepsPreviousResult) {
  const Grid g = Draw({"11"});
  for (int32_t dir : {0, 5, -1}) {
    SlideResult r{{3, 4}, true};
    QuerySlide(g, {0, 0}, dir, r);
    EXPECT_EQ(r.info_Last, (Cell{3, 4}));
    EXPECT_TRUE(r.check_Value_1);
  }
}

TEST(QuerySlide, CellsOutsideTheGridReadAsZero) {
  Grid g;
  for (int32_t j = 0; j < kGridSize; ++j) g.Set({0, j}, 1);
  SlideResult r;
  QuerySlide(g, {0, 0}, kRight, r);
  EXPECT_EQ(r.info_Last, (Cell{0, 17}));
  QuerySlide(g, {0, 5}, kUp, r);
  EXPECT_EQ(r.info_Last, (Cell{0, 5}));
  EXPECT_FALSE(r.check_Value_1);
  EXPECT_EQ(g.At(-1, 0), 0);
  EXPECT_EQ(g.At(0, 18), 0);
}

TEST(ShadowPieces, Table) {
  struct Case {
    const char* name;
    std::vector<Cell> tiles;
    std::vector<EdgePieces> pieces;
  };
  const Case cases[] = {
      {"lone tile", {{5, 5}}, {{true, true, true, false}}},
      {"tiles below and right",
       {{5, 5}, {6, 5}, {5, 6}},
       {{false, false, false, false}, {true, true, true, true}, {true, true, true, false}}},
      // A has a tile below and none to its right; B sits up-right of A with nothing below it.
      {"joint",
       {{2, 5}, {3, 5}, {1, 6}},
       {{false, true, false, true}, {true, true, true, false}, {true, true, true, false}}},
      {"up-right tile but a right neighbour",
       {{2, 5}, {1, 6}, {2, 6}},
       {{true, false, false, false}, {false, true, false, false}, {true, true, true, false}}},
      {"tile on the last row and column", {{17, 17}}, {{true, true, true, false}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShadowPieces(c.tiles), c.pieces) << c.name;
  }
}

TEST(NextStarFlyIndex, Pools) {
  struct Case {
    int32_t pool;
    std::vector<int32_t> order;
  };
  const Case cases[] = {
      {5, {1, 2, 3, 0, 1, 2, 3, 0}},
      {1, {0, 0, 0}},
      {2, {0, 0, 0}},
      {3, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    int32_t count = 0;
    std::vector<int32_t> got;
    for (size_t k = 0; k < c.order.size(); ++k)
      got.push_back(count = NextStarFlyIndex(count, c.pool));
    EXPECT_EQ(got, c.order) << "pool " << c.pool;
  }
}

// The board of the swipe tests: row 5 holds tiles at columns 3..7 and 9..11, column 3 the tiles
// of rows 4..6; row 0 runs to the grid's right edge.
const Grid kSwipeBoard = Draw({
    "...............111",
    "..................",
    "..................",
    "..................",
    "...1..............",
    "...11111.111......",
    "...1..............",
});

Grid CellsOf(std::initializer_list<Cell> cells) {
  Grid g;
  for (Cell c : cells) g.Set(c, 1);
  return g;
}

TEST(EndOfSlide, LastCellBeforeTheFirstZero) {
  const Grid g = Draw({"2211.", ".....", "1...."});
  struct Case {
    Cell start;
    Dir d;
    Cell last;
    bool crossedOne;
  };
  const Case cases[] = {
      {{0, 0}, kRight, {0, 3}, true},   // over value 2 to the 1s
      {{0, 3}, kLeft, {0, 0}, true},    // the 1 crossed is at column 2
      {{0, 2}, kLeft, {0, 0}, false},   // only value 2 crossed
      {{0, 3}, kRight, {0, 3}, false},  // the next cell is 0
      {{2, 0}, kUp, {2, 0}, false},    {{1, 1}, kDown, {1, 1}, false},  // a start on 0 goes nowhere
      {{0, 0}, kUp, {0, 0}, false},  // beyond the grid reads as 0
  };
  for (const Case& c : cases) {
    const SlideEnd e = EndOfSlide(g.v, c.start, c.d);
    EXPECT_EQ(e.last, c.last) << c.start.i << "," << c.start.j << " dir " << c.d;
    EXPECT_EQ(e.crossedOne, c.crossedOne) << c.start.i << "," << c.start.j << " dir " << c.d;
  }
}

TEST(SlideState, StartStateHasTheStartStarOnly) {
  const SlideState s = StartState({5, 3});
  EXPECT_EQ(s.pet, (Cell{5, 3}));
  EXPECT_EQ(s.swipes, 0);
  EXPECT_EQ(s.collected.v, CellsOf({{5, 3}}).v);
}

TEST(SlideState, SwipesFromTheStart) {
  struct Case {
    const char* name;
    Cell start;
    std::vector<Dir> swipes;
    Cell pet;
    int32_t count;
    Grid collected;
  };
  const Case cases[] = {
      {"stops before the gap",
       {5, 3},
       {kRight},
       {5, 7},
       1,
       CellsOf({{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}})},
      {"no move: no swipe", {5, 3}, {kLeft}, {5, 3}, 0, CellsOf({{5, 3}})},
      {"back over collected tiles collects nothing new",
       {5, 3},
       {kRight, kLeft},
       {5, 3},
       2,
       CellsOf({{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}})},
      {"no move between moves counts nothing",
       {5, 3},
       {kUp, kUp, kDown},
       {6, 3},
       2,
       CellsOf({{4, 3}, {5, 3}, {6, 3}})},
      {"to the grid's edge", {0, 15}, {kRight}, {0, 17}, 1, CellsOf({{0, 15}, {0, 16}, {0, 17}})},
      {"nothing past the grid's edge", {0, 17}, {kRight, kUp}, {0, 17}, 0, CellsOf({{0, 17}})},
  };
  for (const Case& c : cases) {
    SlideState s = StartState(c.start);
    for (Dir d : c.swipes) s = Swipe(kSwipeBoard, s, d);
    EXPECT_EQ(s.pet, c.pet) << c.name;
    EXPECT_EQ(s.swipes, c.count) << c.name;
    EXPECT_EQ(s.collected.v, c.collected.v) << c.name;
  }
}

// Swipe moves the pet where QuerySlide ends, from every cell of the board in every direction.
TEST(SlideState, SwipeEndsWhereQuerySlideDoes) {
  for (int32_t i = 0; i < kGridSize; ++i) {
    for (int32_t j = 0; j < kGridSize; ++j) {
      for (Dir d : kSwipeDirs) {
        SlideResult r;
        QuerySlide(kSwipeBoard, {i, j}, d, r);
        const SlideState s = Swipe(kSwipeBoard, StartState({i, j}), d);
        EXPECT_EQ(s.pet, r.info_Last) << i << "," << j << " dir " << d;
        EXPECT_EQ(s.swipes, r.check_Value_1 ? 1 : 0) << i << "," << j << " dir " << d;
      }
    }
  }
}

TEST(SwipeCells, CrossedCellsInOrder) {
  struct Case {
    Cell from;
    Dir d;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {{5, 3}, kRight, {{5, 4}, {5, 5}, {5, 6}, {5, 7}}},
      {{5, 7}, kLeft, {{5, 6}, {5, 5}, {5, 4}, {5, 3}}},
      {{4, 3}, kDown, {{5, 3}, {6, 3}}},
      {{5, 3}, kLeft, {}},    // no move
      {{5, 9}, kLeft, {}},    // the gap is right there
      {{0, 17}, kRight, {}},  // the grid's edge
      {{0, 15}, kRight, {{0, 16}, {0, 17}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SwipeCells(kSwipeBoard, c.from, c.d), c.cells)
        << c.from.i << "," << c.from.j << " dir " << c.d;
  }
}

// Random swipes over random boards, seeded: after every swipe the pet stands on a tile and its
// star is collected, stars are collected only on tiles and never given back, the cells SwipeCells
// names are exactly the new ones collected or already collected ones, and the count goes up by
// one exactly when the pet moved.
TEST(SlideState, SeededWalkKeepsItsInvariants) {
  std::mt19937 random(20260101);
  for (int board = 0; board < 200; ++board) {
    Grid tiles;
    std::vector<Cell> cells;
    const int count = 2 + int(random() % 40);
    for (int k = 0; k < count; ++k) {
      const Cell c{1 + int32_t(random() % 16), 1 + int32_t(random() % 16)};
      if (tiles.At(c) == 0) tiles.Set(c, 1), cells.push_back(c);
    }
    SlideState s = StartState(cells[0]);
    for (int step = 0; step < 60; ++step) {
      const Dir d = kSwipeDirs[random() % 4];
      const SlideState next = Swipe(tiles, s, d);
      const std::vector<Cell> crossed = SwipeCells(tiles, s.pet, d);
      const std::string at = "board " + std::to_string(board) + " step " + std::to_string(step);
      ASSERT_EQ(tiles.At(next.pet), 1) << at;
      ASSERT_EQ(next.collected.At(next.pet), 1) << at;
      ASSERT_EQ(next.swipes, s.swipes + (crossed.empty() ? 0 : 1)) << at;
      if (crossed.empty()) {
        ASSERT_EQ(next, s) << at;
      } else {
        ASSERT_EQ(next.pet, crossed.back()) << at;
      }
      Grid expected = s.collected;
      for (Cell c : crossed) expected.Set(c, 1);
      ASSERT_EQ(next.collected.v, expected.v) << at;
      for (int32_t i = 0; i < kGridSize; ++i) {
        for (int32_t j = 0; j < kGridSize; ++j) {
          if (next.collected.v[i][j]) ASSERT_EQ(tiles.v[i][j], 1) << at;
        }
      }
      s = next;
    }
  }
}

TEST(SlideState, AllCollected) {
  const Grid row = Draw({"111"});
  SlideState s = StartState({0, 0});
  EXPECT_FALSE(AllCollected(row, s));
  s = Swipe(row, s, kRight);
  EXPECT_TRUE(AllCollected(row, s));
  s.collected.Set({4, 4}, 1);  // a mark off the tiles changes nothing
  EXPECT_TRUE(AllCollected(row, s));
  EXPECT_TRUE(AllCollected(Grid{}, StartState({0, 0})));
}

TEST(ProveNeverWon, OnlyWhatNoPlayCanWin) {
  struct Case {
    const char* name;
    Grid tiles;
    Cell start;
    std::optional<NeverWonProof> proof;
  };
  const Case cases[] = {
      {"one tile: the pet can never slide",
       Draw({"1"}),
       {0, 0},
       NeverWonProof{NeverWon::NoFirstSwipe, {0, 0}}},
      {"a start tile apart from the rest",
       Draw({"1.11"}),
       {0, 0},
       NeverWonProof{NeverWon::NoFirstSwipe, {0, 0}}},
      {"a row, started in its middle", Draw({"111"}), {0, 1}, std::nullopt},
      // The pet stops only on the row's ends, so nothing slides down into row 1.
      {"a tile no reachable swipe crosses",
       Draw({"1111", ".1.."}),
       {0, 0},
       NeverWonProof{NeverWon::TileOutOfReach, {1, 1}}},
      {"an L, won in two swipes", Draw({"111", "..1", "..1"}), {0, 0}, std::nullopt},
      // Every slide from the middle leaves it for good: never won, but only a search shows it.
      {"a plus started in its middle", Draw({".1.", "111", ".1."}), {1, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<NeverWonProof> got = ProveNeverWon(c.tiles, c.start);
    ASSERT_EQ(got.has_value(), c.proof.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->why, c.proof->why) << c.name;
    EXPECT_EQ(got->tile, c.proof->tile) << c.name;
  }
}

TEST(TileOutOfReach, CollectedStarsNeedNoSwipe) {
  const Grid tiles = Draw({"1111", ".1.."});
  SlideState s = StartState({0, 0});
  EXPECT_EQ(TileOutOfReach(tiles, s), (Cell{1, 1}));
  s.collected.Set({1, 1}, 1);
  EXPECT_EQ(TileOutOfReach(tiles, s), std::nullopt);
  // From the pet's cell outward: on {0, 1} the tile below is one swipe down.
  EXPECT_EQ(TileOutOfReach(tiles, StartState({0, 1})), std::nullopt);
}

TEST(IsWon, AnyShownStarBlocksTheWin) {
  EXPECT_TRUE(IsWon({}));
  EXPECT_TRUE(IsWon({false, false, false}));
  EXPECT_FALSE(IsWon({false, false, true}));
  EXPECT_FALSE(IsWon({true}));
}

TEST(StepDir, ByRowThenByColumn) {
  struct Case {
    Cell from, to;
    Dir dir;
  };
  const Case cases[] = {
      // A designed path: (5, 3), (5, 9), (12, 9), (12, 2).
      {{5, 3}, {5, 9}, kRight},
      {{5, 9}, {12, 9}, kDown},
      {{12, 9}, {12, 2}, kLeft},
      {{12, 2}, {0, 2}, kUp},
      {{0, 0}, {0, 17}, kRight},
      {{17, 17}, {17, 0}, kLeft},
      // A repeated cell reads as left; a step off the row and column goes by its rows.
      {{4, 4}, {4, 4}, kLeft},
      {{4, 4}, {6, 1}, kDown},
      {{4, 4}, {2, 9}, kUp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepDir(c.from, c.to), c.dir)
        << "[" << c.from.i << ", " << c.from.j << "] -> [" << c.to.i << ", " << c.to.j << "]";
  }
}

TEST(Swipe, Classification) {
  struct Case {
    Vec2 d;
    int32_t dir;
  };
  const Case cases[] = {
      {{30, -10}, kRight}, {{-30, 10}, kLeft}, {{5, 20}, kUp},      {{5, -20}, kDown},
      {{9, 9}, kDown},     {{-9, 9}, kUp},     {{-30, -20}, kLeft},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifySwipe(c.d), c.dir) << c.d.x << ", " << c.d.y;
  }
}

TEST(Swipe, LongerThanTwelvePixels) {
  EXPECT_FALSE(IsSwipe({12, 0}));
  EXPECT_FALSE(IsSwipe({0, -12}));
  EXPECT_TRUE(IsSwipe({12.5f, 0}));
  EXPECT_TRUE(IsSwipe({-9, 9}));  // 12.73
}

}  // namespace
}  // namespace sp

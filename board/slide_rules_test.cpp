#include "board/slide_rules.h"

#include <gtest/gtest.h>

#include <string>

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

#include "catgrid/catgrid_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace sp {
namespace {

TEST(CatGridRules, SideBesideOnlyForNeighboursOnTheGrid) {
  struct Case {
    Cell from, to;
    CellSide side;
  } cases[] = {
      {{4, 3}, {4, 2}, kSideLeft},   {{4, 3}, {4, 4}, kSideRight},  {{4, 3}, {3, 3}, kSideUp},
      {{4, 3}, {5, 3}, kSideDown},   {{4, 3}, {4, 5}, kNotBeside},   // two columns away
      {{4, 3}, {3, 4}, kNotBeside},                                  // diagonal
      {{4, 3}, {4, 3}, kNotBeside},                                  // the cell itself
      {{0, 0}, {0, -1}, kNotBeside}, {{0, 0}, {-1, 0}, kNotBeside},  // off the grid
      {{8, 6}, {9, 6}, kNotBeside},  {{8, 6}, {8, 7}, kNotBeside},  {{8, 6}, {7, 6}, kSideUp},
      {{0, 7}, {0, 6}, kNotBeside},  // from off the grid
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SideBeside(c.from, c.to), c.side)
        << "[" << c.from.i << ", " << c.from.j << "] to [" << c.to.i << ", " << c.to.j << "]";
    // The cell on a side is the one SideBeside names (the arrow keys step the path this way).
    if (c.side != kNotBeside) {
      EXPECT_EQ(CellOnSide(c.from, c.side), c.to);
    }
  }
  EXPECT_EQ(CellOnSide({4, 3}, kNotBeside), (Cell{4, 3}));
  EXPECT_EQ(CellOnSide({0, 0}, kSideUp), (Cell{-1, 0}));  // off the grid: the caller tells
}

// The L spans a 2 x 2 box holding 3 cells, which gives 4 - 3 = 1 hole. In the last case [9, 0]
// must be dropped before the box is measured, or it would stretch the box and add holes.
TEST(CatGridRules, DifficultyCountsCellsHolesAndForcedTurns) {
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    CatDifficulty d;
  } cases[] = {
      {"nothing", {}, {0, 0, 0}},
      {"a line: no turn", {{4, 1}, {4, 2}, {4, 3}}, {3, 0, 0}},
      {"an L: one turn at the corner", {{3, 1}, {4, 1}, {4, 2}}, {3, 1, 1}},
      {"a 2 x 2 box: every cell a corner", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {4, 0, 4}},
      // 3 x 3 less its middle: the four corners turn, the edge cells run straight.
      {"a ring", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}, {8, 1, 4}},
      {"a cell twice and one off the grid count once and not at all",
       {{4, 1}, {4, 1}, {4, 2}, {9, 0}},
       {2, 0, 0}},
  };
  // The three counts are compared one by one, so a failure shows which of them is off and in which
  // level.
  for (const Case& c : cases) {
    CatDifficulty d = MeasureCatLevel(c.cells);
    EXPECT_EQ(d.cells, c.d.cells) << c.what;
    EXPECT_EQ(d.holes, c.d.holes) << c.what;
    EXPECT_EQ(d.forcedTurns, c.d.forcedTurns) << c.what;
  }
  // 8 cells + 2 * 1 hole + 4 turns = 14.
  EXPECT_EQ((CatDifficulty{8, 1, 4}.Points()), 14);
}

// Unlike SideBeside, this must answer for distant and diagonal pairs too, and swapping the two
// cells reverses the side.
TEST(CatGridRules, SideTowardComparesColumnsFirst) {
  struct Case {
    Cell a, b;
    CellSide side;
  } cases[] = {
      {{4, 2}, {4, 3}, kSideLeft},  {{4, 5}, {4, 3}, kSideRight},  // not neighbours: all the same
      {{3, 4}, {4, 3}, kSideRight},                                // diagonal: the column decides
      {{5, 3}, {4, 3}, kSideDown},  {{0, 3}, {4, 3}, kSideUp},    {{4, 3}, {4, 3}, kNotBeside},
  };
  for (const Case& c : cases) EXPECT_EQ(SideToward(c.a, c.b), c.side);
  EXPECT_EQ(Opposite(kSideLeft), kSideRight);
  EXPECT_EQ(Opposite(kSideDown), kSideUp);
  EXPECT_EQ(Opposite(kNotBeside), kNotBeside);
}

TEST(CatGridRules, EnteringACell) {
  using Cells = std::vector<Cell>;
  // The end [3, 3] lies directly above the start, so the start can be entered from it. That is
  // index 0 of 4, too far back for a step back, so the path is cut to one cell.
  const Cells square = {{4, 3}, {4, 4}, {3, 4}, {3, 3}};
  // The end [3, 4] touches [4, 4] at index 1 of 5, so entering that cell drops the three after it
  // and leaves a length of 2.
  const Cells block = {{4, 3}, {4, 4}, {4, 5}, {3, 5}, {3, 4}};
  struct Case {
    const char* what;
    Cells path;
    Cell entered;
    // The level's cell count, which only decides the win: the same three-cell path wins with 3
    // here and not with 4.
    size_t cells;
    PathMove move;
    size_t length;
    CellSide turn;
    bool won;
  } cases[] = {
      {"two columns away", {{4, 3}}, {4, 5}, 6, PathMove::kNone, 1, kNotBeside, false},
      {"diagonal", {{4, 3}}, {3, 4}, 6, PathMove::kNone, 1, kNotBeside, false},
      {"the path's end", {{4, 3}, {4, 4}}, {4, 4}, 6, PathMove::kNone, 2, kNotBeside, false},
      {"right", {{4, 3}}, {4, 4}, 6, PathMove::kExtend, 2, kSideRight, false},
      {"then up", {{4, 3}, {4, 4}}, {3, 4}, 6, PathMove::kExtend, 3, kSideUp, false},
      {"left", {{4, 3}}, {4, 2}, 6, PathMove::kExtend, 2, kSideLeft, false},
      {"down", {{4, 3}}, {5, 3}, 6, PathMove::kExtend, 2, kSideDown, false},
      // Back one cell: the cat faces the path's last step [4, 3] -> [4, 4].
      {"back", {{4, 3}, {4, 4}, {3, 4}}, {4, 4}, 6, PathMove::kStepBack, 2, kSideRight, false},
      // Back onto the start alone: the cat faces the cell just left.
      {"back to start", {{4, 3}, {4, 4}}, {4, 3}, 6, PathMove::kStepBack, 1, kSideRight, false},
      {"start from a square", square, {4, 3}, 6, PathMove::kCut, 1, kSideDown, false},
      // Cut on [4, 4]: the cat faces the step into it, right.
      {"cut", block, {4, 4}, 6, PathMove::kCut, 2, kSideRight, false},
      {"the last cell", {{4, 2}, {4, 3}}, {4, 4}, 3, PathMove::kExtend, 3, kSideRight, true},
      {"one short", {{4, 2}, {4, 3}}, {4, 4}, 4, PathMove::kExtend, 3, kSideRight, false},
  };
  for (const Case& c : cases) {
    PathStep step = StepPath(c.path, c.entered, true, c.cells);
    EXPECT_EQ(step.move, c.move) << c.what;
    EXPECT_EQ(step.length, c.length) << c.what;
    EXPECT_EQ(step.turn, c.turn) << c.what;
    EXPECT_EQ(step.won, c.won) << c.what;
    // The expected side comes from SideBeside itself, which has its own test above. Each path
    // needs at least one cell, since back() is read here.
    EXPECT_EQ(step.side, SideBeside(c.path.back(), c.entered)) << c.what;
  }
  // A cut and a step back both report where the entered cell stands, here index 1 in each.
  EXPECT_EQ(StepPath(block, {4, 4}, true, 6).at, 1u);
  EXPECT_EQ(StepPath({{4, 3}, {4, 4}, {3, 4}}, {4, 4}, true, 6).at, 1u);
}

TEST(CatGridRules, OnlyCellsOfTheLevelCount) {
  // The two cells are neighbours and the count is 2, so this move would extend the path and win if
  // onLevel were true.
  PathStep step = StepPath({{4, 3}}, {4, 4}, /*onLevel=*/false, 2);
  EXPECT_EQ(step.move, PathMove::kNone);
  EXPECT_EQ(step.side, kNotBeside);
  EXPECT_EQ(StepPath({}, {4, 4}, true, 2).move, PathMove::kNone);  // no start cell yet
}

TEST(CatGridRules, CoversEveryCell) {
  EXPECT_TRUE(CoversEveryCell(12, 12));
  EXPECT_FALSE(CoversEveryCell(11, 12));
  EXPECT_TRUE(CoversEveryCell(1, 1));  // a one-cell level is covered by its start
}

}  // namespace
}  // namespace sp

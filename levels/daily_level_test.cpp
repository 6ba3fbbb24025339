// The daily layouts against the exact solver: every day of a year can be won, within the budget
// the game gives its par.
#include <gtest/gtest.h>

#include "levels/daily_rules.h"
#include "solvers/exact_slide.h"

namespace sp {
namespace {

TEST(DailyLevel, EveryDayOfAYearIsWonAndHasAPar) {
  for (int64_t day = DayNumber({2027, 1, 1}); day < DayNumber({2028, 1, 1}); ++day) {
    std::vector<Cell> tiles = DailyLayout(DateOfDay(day));
    SlideBoard b;
    for (Cell c : tiles) b.grid.Set(c, 1);
    b.start = tiles[0];
    ExactSlideResult r = SolveExactSlide(b, {.maxStates = 60'000});
    ASSERT_EQ(r.status, ExactSlideResult::Status::Solved) << DateText(DateOfDay(day));
    EXPECT_GE(r.swipes, 2) << DateText(DateOfDay(day));
  }
}

}  // namespace
}  // namespace sp

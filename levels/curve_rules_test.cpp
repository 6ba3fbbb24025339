/*
 * Runs FirstCurveDrop over a table of rating lists, each with the 1-based level number it should
 * name or 0, then checks CurveFloor directly at the edges of its index range.
 */
#include "levels/curve_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace sp {
namespace {

std::vector<double> Flat(size_t n, double v) {
  return std::vector<double>(n, v);
}

TEST(FirstCurveDrop, NamesTheFirstLevelBelowFourFifthsOfTheFiveBefore) {
  struct Case {
    const char* what;
    std::vector<double> ratings;
    int32_t drop;
  };
  std::vector<Case> cases = {
      {"empty pack", {}, 0},
      {"flat", Flat(30, 5), 0},
      {"rising", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0},
      {"the first ten are free", {9, 9, 9, 9, 9, 1, 1, 1, 1, 1, 1}, 0},
      {"level 11 below the floor", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 7.9}, 11},
      {"exactly at the floor", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 8}, 0},
      {"a dip after a rise", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 8, 14}, 14},
      {"only the first of two drops", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 1}, 13},
  };
  // A spike raises the floor of the next five levels.
  std::vector<double> spike = Flat(16, 10);
  // Index 11 is level 12. Its own floor is 8, so the spike passes; level 13, still at 10, is the
  // first below 11.2.
  spike[11] = 30;  // floor after it: 0.8 * (10 * 4 + 30) / 5 = 11.2
  cases.push_back({"after a spike", spike, 13});
  for (const Case& c : cases) EXPECT_EQ(FirstCurveDrop(c.ratings), c.drop) << c.what;
}

TEST(CurveFloor, FourFifthsOfTheMeanOfTheFiveBefore) {
  const std::vector<double> r = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(CurveFloor(r, 9), 0);  // level 10: free
  EXPECT_DOUBLE_EQ(CurveFloor(r, 10), 0.8 * (6 + 7 + 8 + 9 + 10) / 5.0);
  // Index 12 equals the list's size, yet only indices 7 to 11 are read, so a level not yet rated
  // already has a floor.
  EXPECT_DOUBLE_EQ(CurveFloor(r, 12), 0.8 * (8 + 9 + 10 + 11 + 12) / 5.0);  // the next level
  EXPECT_EQ(CurveFloor(r, 13), 0);  // beyond the list: nothing known
}

}  // namespace
}  // namespace sp

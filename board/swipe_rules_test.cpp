#include "board/swipe_rules.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(SwipeRules, Texts) {
  EXPECT_EQ(SwipesText(0), "0 swipes");
  EXPECT_EQ(SwipesText(1), "1 swipe");
  EXPECT_EQ(WinSwipesText(7, 5), "7 swipes \u00b7 best possible 5");
  EXPECT_EQ(WinSwipesText(5, 5), "5 swipes \u00b7 best possible 5");
  EXPECT_EQ(WinSwipesText(9, std::nullopt), "9 swipes");
  EXPECT_EQ(BestSwipesKey(12), "SwipesBest12");
}

TEST(SwipeRules, BestAndCrown) {
  struct Case {
    int32_t stored, swipes, kept;
  };
  const Case cases[] = {
      {0, 7, 7},   // first win
      {7, 5, 5},   // better
      {5, 7, 5},   // worse keeps the best
      {5, 5, 5},   // equal
      {-3, 6, 6},  // a hand-edited value below 1 is none
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeepBestSwipes(c.stored, c.swipes), c.kept) << c.stored << " " << c.swipes;

  EXPECT_TRUE(WonAtPar(4, 4));
  EXPECT_TRUE(WonAtPar(3, 4));  // a par from a weaker budget is only an upper bound
  EXPECT_FALSE(WonAtPar(5, 4));
  EXPECT_FALSE(WonAtPar(0, 4));  // never won
  EXPECT_FALSE(WonAtPar(4, std::nullopt));
}

TEST(SwipeRules, UndoOnlyWhenStillAndOnTop) {
  struct Case {
    size_t moves;
    bool moving, won, onTop, undo;
  };
  const Case cases[] = {
      {1, false, false, true, true},   {3, false, false, true, true},
      {0, false, false, true, false},   // at the level start
      {2, true, false, true, false},    // during a slide
      {2, false, true, true, false},    // in the win flow
      {2, false, false, false, false},  // paused, or a panel or fade over the board
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanUndo(c.moves, c.moving, c.won, c.onTop), c.undo)
        << c.moves << c.moving << c.won << c.onTop;
}

}  // namespace
}  // namespace sp

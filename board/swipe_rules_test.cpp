#include "board/swipe_rules.h"

#include <gtest/gtest.h>

#include "board/slide_rules.h"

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

TEST(HintGate, OnlyTheCurrentArrowPasses) {
  struct Case {
    bool isHint;
    std::optional<int32_t> arrow;
    int32_t swipe;
    HintGate gate;
  };
  const Case cases[] = {
      {false, kRight, kLeft, HintGate::kOpen},       // no hint: every swipe plays
      {false, std::nullopt, kUp, HintGate::kOpen},   //
      {true, kRight, kRight, HintGate::kFollowed},   // the arrow's swipe moves the strip on
      {true, kDown, kDown, HintGate::kFollowed},     //
      {true, kRight, kLeft, HintGate::kRefused},     // any other is dropped
      {true, kUp, kDown, HintGate::kRefused},        //
      {true, std::nullopt, kLeft, HintGate::kOpen},  // the arrows are used up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GateSwipe(c.isHint, c.arrow, c.swipe), c.gate)
        << c.isHint << c.arrow.value_or(0) << " swipe " << c.swipe;
  }
}

}  // namespace
}  // namespace sp

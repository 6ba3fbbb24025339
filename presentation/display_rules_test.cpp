#include "presentation/display_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sp {
namespace {

TEST(DisplayRules, ReducedMotionFollowsTheSystemUntilThePlayerSetsIt) {
  struct Case {
    std::optional<int32_t> stored;
    bool system, on;
  } cases[] = {
      {std::nullopt, false, false},
      {std::nullopt, true, true},  // unset: the system decides
      {0, true, false},
      {1, false, true},  // set: the player decides
      {1, true, true},
      {0, false, false},
      {7, false, true},  // any other stored value reads as on, as the store's switches do
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReducedMotionOn(c.stored, c.system), c.on)
        << c.stored.value_or(-1) << " system " << c.system;
}

TEST(DisplayRules, ClearCuesAreOffUntilSetAndAPressStoresTheOpposite) {
  EXPECT_FALSE(ClearCuesOn(std::nullopt));
  EXPECT_FALSE(ClearCuesOn(0));
  EXPECT_TRUE(ClearCuesOn(1));
  EXPECT_EQ(SwitchPressed(true), 0);
  EXPECT_EQ(SwitchPressed(false), 1);
}

TEST(DisplayRules, ReducedMotionStillsLoopsAndLandsOneOffsWithTheirFadesKept) {
  using K = TrackKind;
  using T = TrackPlay;
  struct Case {
    bool reduced, loop;
    K kind;
    T play;
  } cases[] = {
      // Full motion: every decoration as made.
      {false, true, K::Motion, T::AsMade},
      {false, false, K::Motion, T::AsMade},
      {false, true, K::Opacity, T::AsMade},
      {false, false, K::Shown, T::AsMade},
      // A loop stands at its first pose: no bobbing, no blinking glow, no blink of the eyes.
      {true, true, K::Motion, T::HoldFirst},
      {true, true, K::Opacity, T::HoldFirst},
      {true, true, K::Shown, T::HoldFirst},
      // A one-off is at its end place at once; what fades or shows keeps its times.
      {true, false, K::Motion, T::HoldLast},
      {true, false, K::Opacity, T::AsMade},
      {true, false, K::Shown, T::AsMade},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecorationTrackPlay(c.reduced, c.loop, c.kind), c.play)
        << c.reduced << c.loop << static_cast<int>(c.kind);
}

TEST(DisplayRules, ANudgeShakesWithinItsReachAndEndsAtRest) {
  const auto keys = NudgeShake();
  EXPECT_EQ(keys.front().t, 0);
  EXPECT_EQ(keys.back().t, kNudgeSeconds);
  for (const NudgeKey& k : {keys.front(), keys.back()}) {
    EXPECT_EQ(k.dx, 0);
    EXPECT_EQ(k.scale, 1);
  }
  bool left = false, right = false;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k > 0) EXPECT_GT(keys[k].t, keys[k - 1].t) << k;
    EXPECT_LE(std::abs(keys[k].dx), kNudgeReach) << k;
    EXPECT_GE(keys[k].scale, 1) << k;
    EXPECT_LE(keys[k].scale, kNudgeSwell) << k;
    left = left || keys[k].dx < 0;
    right = right || keys[k].dx > 0;
  }
  EXPECT_TRUE(left && right);  // a shake, not a push
}

}  // namespace
}  // namespace sp

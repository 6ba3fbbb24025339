// The shop's rules, called directly.
#include "shop/shop_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace sp {
namespace {

TEST(AddCoins, SaturatesAtBothEnds) {
  struct Case {
    int32_t balance, change, want;
  };
  const Case cases[] = {
      {150, 25, 175},
      {150, -50, 100},
      {0, 100, 100},
      {INT32_MAX - 25, 25, INT32_MAX},  // exactly at the top
      {INT32_MAX - 10, 25, INT32_MAX},
      {INT32_MAX, 100, INT32_MAX},
      {INT32_MAX, -50, INT32_MAX - 50},
      {INT32_MIN + 10, -50, INT32_MIN},  // a stored value another tool wrote
      {INT32_MIN, 25, INT32_MIN + 25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AddCoins(c.balance, c.change), c.want) << c.balance << " + " << c.change;
}

TEST(VideoCooldown, TheLabelCountsTheWholeSecondsLeft) {
  const struct {
    bool cooling;
    float elapsed;
    const char* label;
  } cases[] = {{false, 0, "+25"},   {true, 0, "15 s"},    {true, 0.1f, "15 s"},
               {true, 7.5f, "8 s"}, {true, 14.1f, "1 s"}, {true, 14.99f, "1 s"},
               {false, 15, "+25"}};
  for (const auto& c : cases)
    EXPECT_EQ(VideoButtonLabel(c.cooling, c.elapsed, 15), c.label) << c.elapsed;
}

TEST(HintPrice, FiftyCoinsBuyAHint) {
  struct Case {
    int32_t balance;
    bool buys;
  };
  for (Case c :
       {Case{150, true}, Case{50, true}, Case{49, false}, Case{0, false}, Case{-25, false}})
    EXPECT_EQ(CanBuyHint(c.balance), c.buys) << c.balance;
  EXPECT_EQ(kHintPrice, 50);
  EXPECT_EQ(kRewardCoins, 25);
}

// The cooldown after `seconds` of game time at 60 frames per second, as the shop steps it.
VideoCooldown After(float seconds, float length = 15) {
  VideoCooldown c = StartVideoCooldown();
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int k = 0; k < frames; ++k) c = StepVideoCooldown(c, 1 / 60.0f, length);
  return c;
}

TEST(VideoCooldown, TheButtonTakesAPressOnceNinetyNinePercentHasPassed) {
  struct Case {
    float seconds;
    bool ready;
  };
  // With the default 15 s the press is taken from 14.85 s on.
  const Case cases[] = {{0, false},    {1, false}, {7.5f, false}, {14.8f, false},
                        {14.9f, true}, {15, true}, {16, true},    {60, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(VideoButtonReady(After(c.seconds).fill), c.ready) << c.seconds << " s";
  }
  EXPECT_TRUE(VideoButtonReady(0));
  EXPECT_TRUE(VideoButtonReady(0.01f));
  EXPECT_FALSE(VideoButtonReady(0.0101f));
  EXPECT_FALSE(VideoButtonReady(1));
}

TEST(VideoCooldown, TheFillFallsLinearlyAndTheEndStopsIt) {
  EXPECT_EQ(StartVideoCooldown(), (VideoCooldown{true, 0, 1}));
  EXPECT_NEAR(After(7.5f).fill, 0.5f, 0.01f);
  EXPECT_NEAR(After(3).fill, 0.8f, 0.01f);
  EXPECT_TRUE(After(14.9f).down_Time_Video);  // ready, though not formally over
  EXPECT_EQ(After(15.1f), (VideoCooldown{false, 0, 0}));
  EXPECT_NEAR(After(2, 4).fill, 0.5f, 0.01f);  // another length
  EXPECT_EQ(After(4.1f, 4), (VideoCooldown{false, 0, 0}));
  // Frozen game time holds it; one long frame ends it.
  VideoCooldown half{true, 7.5f, 0.5f};
  EXPECT_EQ(StepVideoCooldown(half, 0, 15), half);
  EXPECT_EQ(StepVideoCooldown(half, 30, 15), (VideoCooldown{false, 0, 0}));
  // A cooldown that is not running is left as it is, whatever its fill.
  for (VideoCooldown idle : {VideoCooldown{}, VideoCooldown{false, 0, 0.7f}})
    EXPECT_EQ(StepVideoCooldown(idle, 1 / 60.0f, 15), idle);
}

}  // namespace
}  // namespace sp

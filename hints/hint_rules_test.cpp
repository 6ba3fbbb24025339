// The hints' rules, called directly.
#include "hints/hint_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/slide_rules.h"

namespace sp {
namespace {

TEST(HintArrows, APathGivesOneTurnedArrowPerSwipe) {
  // (5, 3), (5, 9), (12, 9), (12, 2): right, down, left.
  const std::vector<Cell> path = {{5, 3}, {5, 9}, {12, 9}, {12, 2}};
  std::vector<float> angles;
  for (size_t k = 0; k + 1 < path.size(); ++k)
    angles.push_back(ArrowAngle(StepDir(path[k], path[k + 1])));
  EXPECT_EQ(angles, (std::vector<float>{0, -90, 180}));
  struct Case {
    int32_t dir;
    float angle;
  };
  for (Case c :
       {Case{kUp, 90}, Case{kDown, -90}, Case{kLeft, 180}, Case{kRight, 0}, Case{0, 0}, Case{5, 0}})
    EXPECT_EQ(ArrowAngle(c.dir), c.angle) << c.dir;
}

// Runs one strip move to its end at `speed` units per second and 60 frames per second.
Vec2 RunMove(Vec2 strip, float speed, int* frames) {
  const Vec2 target = StripTarget(strip);
  for (*frames = 1; *frames < 1000; ++*frames) {
    StripStep step = MoveStrip(strip, target, speed / 60);
    strip = step.at;
    if (step.arrived) break;
  }
  return strip;
}

TEST(HintStrip, ArrowsFadeOutPastTheFiveSlots) {
  const struct {
    float x, fade;
  } cases[] = {{0, 1}, {240, 1}, {-240, 1}, {270, 0.5f}, {-270, 0.5f}, {300, 0}, {-420, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ArrowEdgeFade(c.x), c.fade) << c.x;
}

TEST(HintSale, APressChargesOnlyWhilePlayingWithoutAHint) {
  const struct {
    bool won, shown, forSale;
  } cases[] = {
      {false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
  for (const auto& c : cases)
    EXPECT_EQ(HintForSale(c.won, c.shown), c.forSale) << "won " << c.won << " shown " << c.shown;
}

TEST(HintStrip, EachMoveShiftsOneArrowAndEndsExactlyOnIt) {
  Vec2 strip{kStripStart, 0};
  for (float speed : {900.0f, 7000.0f, 250.0f}) {
    int frames = 0;
    strip = RunMove(strip, speed, &frames);
    EXPECT_GE(frames, 1);
  }
  // After three moves the strip stands 360 units left of its start.
  EXPECT_EQ(strip, (Vec2{kStripStart - 3 * kArrowSpacing, 0}));

  // A move arrives once its x is within 0.01 of the target and then stands on it.
  EXPECT_FALSE(MoveStrip({0, 0}, {-120, 0}, 119.98f).arrived);
  StripStep near = MoveStrip({0, 0}, {-120, 0}, 119.995f);
  EXPECT_TRUE(near.arrived);
  EXPECT_EQ(near.at, (Vec2{-120, 0}));
  StripStep part = MoveStrip({0, 5}, {-120, 5}, 15);
  EXPECT_FALSE(part.arrived);
  EXPECT_EQ(part.at, (Vec2{-15, 5}));
}

TEST(CatReveal, FiveMoreStepsPerPurchaseUpToTheWholePath) {
  struct Case {
    int32_t revealed, cells;
    bool whole;
    int32_t after;
  };
  const Case cases[] = {
      // A path of 12 cells: steps 0 to 4, then 0 to 9, then all 11.
      {0, 12, false, 5},
      {5, 12, false, 10},
      {10, 12, false, 11},
      {11, 12, false, 11},
      // The guide hand and the test switch reveal all 11 steps at once.
      {0, 12, true, 11},
      {5, 12, true, 11},
      {0, 2, false, 1},
      {0, 1, false, 0},  // a path of one cell has no step
      {3, 0, false, 3},  // nor one without cells, which changes nothing
      {3, 0, true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RevealedSteps(c.revealed, c.cells, c.whole), c.after)
        << c.revealed << " of " << c.cells << (c.whole ? " whole" : "");
  }
}

TEST(CatReveal, PausesAndConnectors) {
  for (int32_t step : {0, 1, 2}) EXPECT_EQ(RevealPause(step), 0.02f) << step;
  for (int32_t step : {3, 4, 10}) EXPECT_EQ(RevealPause(step), 0.015f) << step;
  struct Case {
    int32_t relation;
    StepConnectors pieces;
  };
  const Case cases[] = {
      {0, {0, 1}}, {1, {1, 0}}, {2, {2, 3}}, {3, {3, 2}}, {-1, {-1, -1}}, {4, {-1, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(RevealConnectors(c.relation), c.pieces) << c.relation;
}

}  // namespace
}  // namespace sp

// The answer on a refused control: a shake that ends at the rest place, a flash with no
// movement under reduced motion, and the frame loop told while either runs.
#include "presentation/nudge.h"

#include <gtest/gtest.h>

#include <memory>

#include "presentation/display_rules.h"
#include "presentation/display_settings.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

// A button with a Nudge, resting at x 40 and scale 2 rather than 0 and 1, so a rest pose that was
// assumed instead of recorded would show.
struct Refused : test::SceneHarness {
  Object* root = nullptr;
  Object* flash = nullptr;
  Nudge* nudge = nullptr;
  SystemPreferences system;

  explicit Refused(bool reduced) : SceneHarness(test::kAnimationSystem) {
    system.reducedMotion = reduced;
    engine.Provide<SystemPreferences>(&system);
    auto made = std::make_unique<Object>("Button");
    made->localPosition = {40, 7, 0};
    made->localScale = {2, 2};
    flash = &made->AddChild("Cover").AddChild("Flash");
    flash->SetActive(false);
    nudge = &made->Add<Nudge>();
    // Two levels deep, so Rest has to walk the path to hide the flash.
    nudge->flash = "Cover/Flash";
    root = made.get();
    engine.world.AddRoot(std::move(made));
    Frame();
  }
  // True when the engine expects a change now or within a second, which covers the 0.3 seconds of
  // a nudge.
  bool LoopSeesIt() const {
    const ComingChange c = engine.NextSystemChange();
    return c.now || c.seconds < 1;
  }
};

// At 60 frames a second the nudge takes 18 frames; two more carry the loop past its end.
constexpr int kNudgeFrames = static_cast<int>(kNudgeSeconds * 60) + 2;

TEST(Nudge, AShakeMovesAboutItsRestAndEndsThere) {
  Refused s(false);
  EXPECT_FALSE(s.LoopSeesIt());
  s.nudge->Answer();
  float lowest = 40, highest = 40, biggest = 2;
  for (int k = 0; k < kNudgeFrames; ++k) {
    s.Frame();
    if (s.nudge->Running()) {
      EXPECT_TRUE(s.LoopSeesIt()) << k;
    }
    lowest = std::min(lowest, s.root->localPosition.x);
    highest = std::max(highest, s.root->localPosition.x);
    biggest = std::max(biggest, s.root->localScale.x);
    EXPECT_EQ(s.root->localPosition.y, 7);
    EXPECT_FALSE(s.flash->ActiveSelf());
  }
  // The peaks are 30 and 50, but frames may fall between keys, so passing 35 and 45 is enough.
  EXPECT_LT(lowest, 40 - kNudgeReach / 2);
  EXPECT_GT(highest, 40 + kNudgeReach / 2);
  // The swell is held from 0.05 to 0.25 seconds, so some frame does land on the full 2.2.
  EXPECT_FLOAT_EQ(biggest, 2 * kNudgeSwell);
  EXPECT_FALSE(s.nudge->Running());
  EXPECT_FALSE(s.LoopSeesIt());
  EXPECT_EQ(s.root->localPosition.x, 40);
  EXPECT_EQ(s.root->localScale.x, 2);
  // At rest the object is its owner's: a move made now stays.
  s.root->localPosition.x = 90;
  s.Frame();
  EXPECT_EQ(s.root->localPosition.x, 90);
}

TEST(Nudge, UnderReducedMotionItFlashesAndNothingMoves) {
  Refused s(true);
  s.nudge->Answer();
  int flashed = 0;
  for (int k = 0; k < kNudgeFrames; ++k) {
    s.Frame();
    if (s.nudge->Running()) {
      EXPECT_TRUE(s.LoopSeesIt()) << k;
    }
    flashed += s.flash->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(s.root->localPosition.x, 40);
    EXPECT_EQ(s.root->localScale.x, 2);
  }
  // At least 17 of the 18 frames, leaving one for where the end falls.
  EXPECT_GE(flashed, static_cast<int>(kNudgeSeconds * 60) - 1);
  EXPECT_FALSE(s.flash->ActiveSelf());
  EXPECT_FALSE(s.LoopSeesIt());
}

TEST(Nudge, AnswersInARowAndAHideMidwayLeaveItAtRest) {
  Refused s(false);
  for (int round = 0; round < 3; ++round) {
    s.nudge->Answer();
    // Four frames are about 0.07 seconds, so the next Answer interrupts a running shake, and a
    // rest taken mid-shake would drift over the rounds.
    for (int k = 0; k < 4; ++k) s.Frame();
  }
  // Hiding reaches Rest through OnDisable, so the pose is checked with no frame in between.
  s.root->SetActive(false);
  EXPECT_EQ(s.root->localPosition.x, 40);
  EXPECT_EQ(s.root->localScale.x, 2);
  s.root->SetActive(true);
  // Shown again, the object must not take up the interrupted shake.
  for (int k = 0; k < kNudgeFrames; ++k) s.Frame();
  EXPECT_EQ(s.root->localPosition.x, 40);

  Refused r(true);
  r.nudge->Answer();
  r.Frame();
  r.root->SetActive(false);
  EXPECT_FALSE(r.flash->ActiveSelf());
}

}  // namespace
}  // namespace sp

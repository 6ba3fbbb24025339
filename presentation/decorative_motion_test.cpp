// Decorations under the Reduced motion switch: still loops, landed one-offs, and every
// animation event on the same frame either way.
#include "presentation/decorative_motion.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "presentation/display_settings.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

using P = AnimTrack::Prop;

// Notes the frame of each "Mark" event.
class EventLog : public Component {
 public:
  std::vector<int> frames;
  int frame = 0;
  void Awake() override {
    RegisterOperation("Mark", [this] { frames.push_back(frame); });
  }
  void Update() override { ++frame; }
};

struct Decorated : test::SceneHarness {
  Object* root = nullptr;
  Object* body = nullptr;
  EventLog* log = nullptr;
  SystemPreferences system;

  Decorated() : SceneHarness(test::kAnimationSystem) { engine.Provide<SystemPreferences>(&system); }

  // Built apart and then added, as the scenes are, so the animator enters its clip when shown.
  void Build(AnimClip clip, std::vector<AnimClip> reduced = {}) {
    auto made = std::make_unique<Object>("Decoration");
    body = &made->AddChild("Body");
    log = &made->Add<EventLog>();
    auto& a = made->Add<Animator>();
    a.entry = clip.name;
    a.clips = {std::move(clip)};
    made->Add<DecorativeMotion>().reducedClips = std::move(reduced);
    root = made.get();
    engine.world.AddRoot(std::move(made));
  }
  float ScaleAfter(int frames) {
    for (int k = 0; k < frames; ++k) Frame();
    return body->localScale.x;
  }
};

AnimClip Breathing() {
  AnimClip c{"idle", 1, true, "", {}, {}};
  c.tracks = {{"Body", P::Scale, {{0, 1}, {0.5f, 1.2f}, {1, 1}}}};
  return c;
}

TEST(DecorativeMotion, ALoopStandsAtItsFirstPoseWhileTheSwitchIsOnAndMovesAgainWhenOff) {
  Decorated d;
  d.Build(Breathing());
  EXPECT_GT(d.ScaleAfter(15), 1.05f);  // a quarter into the breath
  d.store.Write("ReducedMotion", 1);
  EXPECT_FLOAT_EQ(d.ScaleAfter(1), 1);
  EXPECT_FLOAT_EQ(d.ScaleAfter(20), 1);
  d.store.Write("ReducedMotion", 0);
  EXPECT_GT(d.ScaleAfter(10), 1.02f);
}

TEST(DecorativeMotion, TheSystemPreferenceHoldsUntilThePlayerSetsTheSwitch) {
  Decorated d;
  d.system.reducedMotion = true;
  d.Build(Breathing());
  EXPECT_FLOAT_EQ(d.ScaleAfter(15), 1);
  d.store.Write("ReducedMotion", 0);
  EXPECT_GT(d.ScaleAfter(15), 1.02f);
}

// A banner: grows in, holds, shrinks away, with events at marked times.
AnimClip Banner() {
  AnimClip c{"fly", 1, false, "", {}, {}};
  c.tracks = {{"Body", P::Scale, {{0, 0}, {0.3f, 1.2f}, {0.7f, 1.2f}, {1, 0.5f}}},
              {"Body", P::Shown, {{0, 1}, {0.9f, 0}}}};
  c.events = {{0.1f, "Mark"}, {0.5f, "Mark"}, {1, "Mark"}};
  return c;
}

std::vector<int> EventFrames(std::optional<int> stored, std::vector<AnimClip> reduced = {}) {
  Decorated d;
  if (stored) d.store.Write("ReducedMotion", *stored);
  d.Build(Banner(), std::move(reduced));
  for (int k = 0; k < 80; ++k) d.Frame();
  return d.log->frames;
}

TEST(DecorativeMotion, AOneOffLandsAtOnceAndKeepsItsShownStepsAndEvents) {
  const std::vector<int> full = EventFrames(std::nullopt);
  ASSERT_EQ(full.size(), 3u);
  EXPECT_EQ(EventFrames(1), full);

  Decorated d;
  d.store.Write("ReducedMotion", 1);
  d.Build(Banner());
  EXPECT_FLOAT_EQ(d.ScaleAfter(3), 0.5f);  // its end place from the start
  EXPECT_TRUE(d.body->ActiveSelf());
  d.ScaleAfter(55);
  EXPECT_FALSE(d.body->ActiveSelf());  // the shown step keeps its time
}

TEST(DecorativeMotion, AClipMadeForReducedMotionPlaysInsteadOnTheSameEvents) {
  AnimClip fade = Banner();
  fade.tracks = {{"Body", P::Scale, {{0, 1}}}, {"Body", P::Shown, {{0, 1}, {0.9f, 0}}}};
  EXPECT_EQ(EventFrames(1, {fade}), EventFrames(std::nullopt));

  Decorated d;
  d.store.Write("ReducedMotion", 1);
  d.Build(Banner(), {fade});
  EXPECT_FLOAT_EQ(d.ScaleAfter(3), 1);
  EXPECT_FLOAT_EQ(d.ScaleAfter(20), 1);
}

}  // namespace
}  // namespace sp

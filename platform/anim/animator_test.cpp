/*
 * Tests the animator in two ways. Some tests run whole engine frames through an AnimationSystem,
 * so that events, time scale and hiding act together; the table of NextChange cases advances a
 * lone animator directly to exact clip times. The shared fixture is a one-second fade with an
 * event halfway and another at its end that hides the object.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/graphic.h"

namespace sp {
namespace {

// Records the frame number in which SetKey ran, so a test can check when an event fired as well as
// how often.
struct Panel : Component {
  std::vector<std::string> calls;
  void Awake() override {
    RegisterOperation(
        "SetKey", [this] { calls.push_back("SetKey@" + std::to_string(world().time.frameCount)); });
    RegisterOperation("DisObj", [this] { object().SetActive(false); });
  }
};

// Opacity rises from 0 to 1 at 0.5 s and falls back to 0 at 1 s. The system is added by pointer
// and the engine does not own it, so both live here side by side.
struct Fixture {
  Engine e;
  AnimationSystem anim;
  Object* fade;
  Animator* a;
  Panel* panel;
  Fixture() {
    e.AddSystem(&anim);
    fade = &e.world.CreateRoot("panelFade");
    fade->Add<Sprite>(Share(shapes::Rect({10, 10}, {})));
    panel = &fade->Add<Panel>();
    AnimClip c{"fade", 1.0f, false, "", {}, {{0.5f, "SetKey"}, {1.0f, "DisObj"}}};
    c.tracks.push_back({"", AnimTrack::Prop::Opacity, {{0, 0}, {0.5f, 1}, {1, 0}}});
    a = &fade->Add<Animator>();
    a->clips.push_back(c);
    a->entry = "fade";
    a->Play("fade");  // the object was already shown when the animator was added
  }
};

TEST(Animator, EventsFireAtTheirTimeAndOpacityIsKeyed) {
  Fixture f;
  for (int k = 0; k < 3; ++k) f.e.Frame(0.1f, {});
  // Three frames of 0.1 s put the clip at 0.3, and 0.3 / 0.5 of the rise gives 0.6.
  EXPECT_NEAR(f.fade->Get<Sprite>()->color.a, 0.6f, 1e-4);
  for (int k = 0; k < 3; ++k) f.e.Frame(0.1f, {});
  // The clip reaches 0.5 in the fifth frame; the sixth must not fire the event again.
  EXPECT_EQ(f.panel->calls, (std::vector<std::string>{"SetKey@5"}));
  for (int k = 0; k < 6; ++k) f.e.Frame(0.1f, {});
  EXPECT_FALSE(f.fade->ActiveSelf());  // DisObj at the end
}

TEST(Animator, ShowingAgainRestartsTheEntryClip) {
  Fixture f;
  for (int k = 0; k < 7; ++k) f.e.Frame(0.1f, {});
  f.fade->SetActive(false);
  f.fade->SetActive(true);
  EXPECT_EQ(f.a->StateTime(), 0);
  for (int k = 0; k < 5; ++k) f.e.Frame(0.1f, {});
  // One call came from the first run, which got to 0.7, and one from the five frames after the
  // restart at 0.
  EXPECT_EQ(f.panel->calls.size(), 2u);
}

TEST(Animator, FrozenGameTimeHoldsUnlessUnscaled) {
  Fixture f;
  f.e.world.time.timeScale = 0;
  // Frames still run, but with a game delta of 0 the clip stays at its start and never reaches the
  // event at 0.5.
  for (int k = 0; k < 10; ++k) f.e.Frame(0.1f, {});
  EXPECT_TRUE(f.panel->calls.empty());
  f.a->unscaledTime = true;
  for (int k = 0; k < 6; ++k) f.e.Frame(0.1f, {});
  EXPECT_EQ(f.panel->calls.size(), 1u);
}

TEST(Animator, TriggersAndIntegersChooseStates) {
  Engine e;
  AnimationSystem anim;
  e.AddSystem(&anim);
  auto& a = e.world.CreateRoot("pet").Add<Animator>();
  a.clips = {{"idle", 1, true, "", {}, {}},
             {"nhun", 0.3f, false, "idle", {}, {}},
             {"walk", 1, true, "", {}, {}}};
  a.transitions = {{"", "nhun", "", 0, "nhun"},
                   {"idle", "", "Index", 1, "walk"},
                   {"walk", "", "Index", 0, "idle"}};
  a.entry = "idle";
  a.Play("idle");
  a.SetTrigger("nhun");
  // A trigger cleared before the next frame must leave no trace.
  a.ResetTrigger("nhun");
  e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "idle");
  a.SetTrigger("nhun");
  e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "nhun");
  // The frame that took the transition already advanced the 0.3 s clip by 0.1, so four more carry
  // it past its end and into `next`.
  for (int k = 0; k < 4; ++k) e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "idle");
  a.SetInteger("Index", 1);
  e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "walk");
}

// What a window at rest must wake for: the fade's hold before its event, a stilled banner's
// last event, the loop's next move.
TEST(Animator, NextChangeNamesTheNextMoveKeyOrEvent) {
  using P = AnimTrack::Prop;
  const double never = std::numeric_limits<double>::infinity();
  AnimClip fade{"fade", 0.5f, false, "", {}, {{0.25f, "SetKey"}, {0.5f, "DisObj"}}};
  fade.tracks.push_back({"", P::Opacity, {{0, 0}, {0.22f, 1}, {0.28f, 1}, {0.5f, 0}}});
  // A track with a single key has no segment that could move, which leaves only the event to wait
  // for.
  AnimClip still{"go", 0.8f, false, "", {{"", P::Scale, {{0, 1}}}}, {{0.79f, "DisObj"}}};
  AnimClip chained{"in", 1.0f, false, "idle", {{"", P::Scale, {{0, 1}}}}, {}};
  AnimClip breath{"idle", 2.0f, true, "", {}, {}};
  // At 1.9 the last segment is still moving, and a moving loop is not looked at beyond its end, so
  // that case expects no further step.
  breath.tracks.push_back({"", P::Scale, {{0, 1}, {1, 1}, {1.5f, 1.1f}, {2, 1}}});
  AnimClip blink{"blink", 1.0f, true, "", {{"", P::Shown, {{0, 1}, {0.9f, 0}}}}, {}};
  struct Case {
    const AnimClip* clip;
    float at;  // seconds advanced
    bool now;
    double seconds;
  } cases[] = {
      {&fade, 0.1f, true, 0.15},    // fading in, the event at 0.25
      {&fade, 0.23f, false, 0.02},  // covered: the hold waits for the event
      {&fade, 0.26f, false, 0.02},  // ... then for the fade out
      {&fade, 0.3f, true, 0.2},
      {&fade, 0.6f, false, never},   // ended (DisObj hides it in a whole game)
      {&still, 0.1f, false, 0.69},   // reduced motion: nothing moves, the end still comes
      {&chained, 0.4f, false, 0.6},  // the next clip's entry
      {&breath, 0.5f, false, 0.5},   // a loop at rest until its breath
      {&breath, 1.2f, true, 0.3},    // breathing in, then out
      {&breath, 1.9f, true, never},
      {&blink, 0.5f, false, 0.4},
      {&blink, 0.95f, false, 0.05},  // shown again at the loop's start
  };
  // Advance is called directly, with no system and no component offering the operations. DisObj
  // therefore hides nothing, and the state after the end can be examined.
  for (const Case& c : cases) {
    Engine e;
    Object& o = e.world.CreateRoot("o");
    o.Add<Sprite>(Share(shapes::Rect({10, 10}, {})));
    Animator& a = o.Add<Animator>();
    a.clips.push_back(*c.clip);
    if (c.clip == &chained) a.clips.push_back(breath);
    a.Play(c.clip->name);
    EXPECT_EQ(a.NextChange().seconds, 0) << c.clip->name << ": a clip entered starts at once";
    a.Advance(c.at);
    ComingChange next = a.NextChange();
    EXPECT_EQ(next.now, c.now) << c.clip->name << " at " << c.at;
    // Infinity minus infinity is NaN, so a tolerance cannot compare the unbounded cases.
    if (std::isinf(c.seconds))
      EXPECT_TRUE(std::isinf(next.seconds)) << c.clip->name << " at " << c.at;
    else
      EXPECT_NEAR(next.seconds, c.seconds, 1e-5) << c.clip->name << " at " << c.at;
  }
}

TEST(Animator, SystemCountsShownAnimatorsInUnscaledSeconds) {
  Fixture f;
  f.e.Frame(0.1f, {});
  EXPECT_TRUE(f.anim.NextChange(f.e).now);  // fading in
  // After one frame the clip is at 0.1 and the event at 0.5 is the next step. Halving the time
  // scale doubles the wait to 0.8.
  EXPECT_NEAR(f.anim.NextChange(f.e).seconds, 0.4, 1e-5);
  f.e.time().timeScale = 0.5f;
  EXPECT_NEAR(f.e.NextSystemChange().seconds, 0.8, 1e-5);
  f.e.time().timeScale = 0;  // frozen: it waits for the game
  EXPECT_FALSE(f.e.NextSystemChange().now);
  f.a->unscaledTime = true;
  EXPECT_NEAR(f.e.NextSystemChange().seconds, 0.4, 1e-5);
  f.fade->SetActive(false);
  // A hidden animator no longer counts, even one on unscaled time.
  EXPECT_TRUE(std::isinf(f.e.NextSystemChange().seconds));
}

}  // namespace
}  // namespace sp

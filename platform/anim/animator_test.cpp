/*
 * Runs animators through whole engine frames of 0.1 seconds and checks the events, opacity and
 * states that result. Fixture sets up a one-second fade whose events land on Panel, which records
 * or acts on them; the last test builds its own engine for the state machine.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/render/graphic.h"

namespace sp {
namespace {

// Gives the clip's events something to call: SetKey logs the frame number, DisObj hides the
// object.
struct Panel : Component {
  std::vector<std::string> calls;
  void Awake() override {
    RegisterOperation(
        "SetKey", [this] { calls.push_back("SetKey@" + std::to_string(world().time.frameCount)); });
    RegisterOperation("DisObj", [this] { object().SetActive(false); });
  }
};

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
    // Opacity rises to 1 at 0.5 and falls back to 0 at 1, so time 0.3 reads 0.6.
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
  EXPECT_NEAR(f.fade->Get<Sprite>()->color.a, 0.6f, 1e-4);
  for (int k = 0; k < 3; ++k) f.e.Frame(0.1f, {});
  EXPECT_EQ(f.panel->calls, (std::vector<std::string>{"SetKey@5"}));
  for (int k = 0; k < 6; ++k) f.e.Frame(0.1f, {});
  EXPECT_FALSE(f.fade->ActiveSelf());  // DisObj at the end
}

TEST(Animator, ShowingAgainRestartsTheEntryClip) {
  Fixture f;
  for (int k = 0; k < 7; ++k) f.e.Frame(0.1f, {});
  // SetKey has fired once by now. Hiding and showing goes through OnEnable, which plays the entry
  // from 0, so five more frames reach it again.
  f.fade->SetActive(false);
  f.fade->SetActive(true);
  EXPECT_EQ(f.a->StateTime(), 0);
  for (int k = 0; k < 5; ++k) f.e.Frame(0.1f, {});
  EXPECT_EQ(f.panel->calls.size(), 2u);
}

TEST(Animator, FrozenGameTimeHoldsUnlessUnscaled) {
  Fixture f;
  // A zero scale makes deltaTime 0, so the clip's clock stands still.
  f.e.world.time.timeScale = 0;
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
  a.ResetTrigger("nhun");
  e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "idle");
  a.SetTrigger("nhun");
  e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "nhun");
  // The frame that took the trigger also advanced nhun by 0.1, so it ends within these four and
  // moves on to its next, idle.
  for (int k = 0; k < 4; ++k) e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "idle");
  a.SetInteger("Index", 1);
  e.Frame(0.1f, {});
  EXPECT_EQ(a.State(), "walk");
}

}  // namespace
}  // namespace sp

/*
 * Puts one pressable button on a canvas beside others that each fail for a single reason, and
 * expects only the first among the tap targets. Random moves then run through a session runner,
 * and the clicks the buttons record must match the taps the player reported.
 */
#include "tests/soak/soak_player.h"

#include <gtest/gtest.h>

#include "platform/headless/session_runner.h"
#include "platform/render/graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sp {
namespace {

// The player taps only what a user could press, and its tap presses exactly that control.
TEST(SoakPlayer, TapsOnlyPressableControls) {
  Engine e;
  UiSystem ui;
  e.AddSystem(&ui);
  Object& canvas = e.world.CreateRoot("canvas");
  canvas.Add<Canvas>();
  std::vector<std::string> clicks;
  // The listener keeps its own copy of the name, because it runs long after this call has
  // returned; the click list is shared by reference.
  auto make = [&](const std::string& name, Vec2 pos) -> Object& {
    Object& o = canvas.AddChild(name);
    o.localPosition = {pos.x, pos.y, 0};
    o.rectSize = {100, 60};
    o.Add<Sprite>(Share(shapes::Rect(o.rectSize, {}))).raycastTarget = true;
    o.Add<Button>().AddListener([&clicks, name] { clicks.push_back(name); });
    return o;
  };
  make("play", {0, 300});
  make("covered", {0, 0});
  // Takes hits but has no button, so the hit test at the centre of "covered" finds nothing to
  // press.
  Object& cover = canvas.AddChild("cover");
  cover.rectSize = {300, 300};
  cover.Add<Sprite>(Share(shapes::Rect(cover.rectSize, {}))).raycastTarget = true;
  make("hidden", {0, -400}).SetActive(false);
  make("away", {900, 0});
  make("locked", {200, -400}).Get<Button>()->interactable = false;
  make("off", {-200, -400}).Get<Button>()->SetEnabled(false);

  auto targets = TapTargets(e.world);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].object->name, "play");
  EXPECT_EQ(targets[0].pointer, (Vec2{360, 940}));

  SessionHooks hooks;
  hooks.frame = [&](const InputSnapshot& in) { e.Frame(SessionRunner::kFrame, in); };
  std::ostream discard(nullptr);
  SessionRunner runner(e, hooks, discard);
  SoakPlayer player(7);
  int taps = 0;
  for (int k = 0; k < 200; ++k) {
    // Goes round the three boards in turn, so each mix of moves is tried.
    SoakMove m = player.Next(e.world, static_cast<SoakBoard>(k % 3));
    if (!m.tapped.empty()) {
      EXPECT_EQ(m.tapped, "play");
      ++taps;
    }
    // Free drags are left out: one might press "play" without being counted as a tap, and the
    // click count below would no longer match.
    if (m.command.kind != SessionCommand::Kind::Drag || !m.tapped.empty()) runner.Run({m.command});
  }
  EXPECT_GT(taps, 0);
  EXPECT_EQ(clicks, std::vector<std::string>(taps, "play"));
}

}  // namespace
}  // namespace sp

#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sp {
namespace {

constexpr float kFrame = 1 / 60.f;

// A 720 x 600 viewport at the screen centre scrolling a content that holds one button.
struct ScrollFixture {
  Engine e;
  UiSystem ui;
  ScrollRect* scroll;
  Object* content;
  int clicks = 0;
  std::vector<std::string> events;

  ScrollFixture() {
    e.AddSystem(&ui);
    Object& canvas = e.world.CreateRoot("canvas");
    canvas.Add<Canvas>();
    Object& view = canvas.AddChild("view");
    view.rectSize = {720, 600};
    view.Add<Sprite>(Share(shapes::Rect(view.rectSize, {}))).raycastTarget = true;
    scroll = &view.Add<ScrollRect>();
    content = &view.AddChild("content");
    scroll->content = content;
    scroll->vertical = false;
    Object& button = content->AddChild("button");
    button.rectSize = {200, 100};
    button.Add<Sprite>(Share(shapes::Rect(button.rectSize, {}))).raycastTarget = true;
    button.Add<Button>().AddListener([this] { ++clicks; });
    scroll->onBeginDrag.push_back([this] { events.push_back("begin"); });
    scroll->onDrag.push_back([this] { events.push_back("move"); });
    scroll->onEndDrag.push_back([this] { events.push_back("end"); });
    e.Frame(kFrame, {});
  }
  // UI units from the screen centre to a pointer position (bottom-left origin).
  static Vec2 At(Vec2 ui) { return {360 + ui.x, 640 + ui.y}; }
  void Press(Vec2 ui) { e.Frame(kFrame, {true, true, false, At(ui), {}}); }
  void Hold(Vec2 ui) { e.Frame(kFrame, {false, true, false, At(ui), {}}); }
  void Release(Vec2 ui) { e.Frame(kFrame, {false, false, true, At(ui), {}}); }
  void Idle(int frames) {
    for (int k = 0; k < frames; ++k) e.Frame(kFrame, {});
  }
  float X() const { return content->localPosition.x; }
};

TEST(ScrollRect, TapOnAButtonInsideTheContentClicks) {
  ScrollFixture f;
  f.Press({0, 0});
  f.Hold({6, 0});  // a wobble within the drag threshold is still a tap
  f.Release({6, 0});
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.X(), 0);
  EXPECT_TRUE(f.events.empty());
}

TEST(ScrollRect, DragFollowsThePointerOnAllowedAxesAndDoesNotClick) {
  ScrollFixture f;
  f.Press({0, 0});
  f.Hold({-30, 20});
  f.Hold({-60, 40});
  f.Release({-60, 40});
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(f.content->localPosition, (Vec3{-60, 0, 0}));
  EXPECT_EQ(f.events, (std::vector<std::string>{"begin", "move", "move", "end"}));
  f.scroll->StopMovement();

  // A press outside the viewport is not the scroll view's.
  f.events.clear();
  f.Press({0, 400});
  f.Hold({-100, 400});
  f.Release({-100, 400});
  EXPECT_EQ(f.X(), -60);
  EXPECT_TRUE(f.events.empty());
}

TEST(ScrollRect, ContentCoastsAfterReleaseUntilStopped) {
  ScrollFixture f;
  f.Press({200, 0});
  for (int k = 1; k <= 10; ++k) f.Hold({200 - 20.0f * k, 0});
  f.Release({0, 0});
  ASSERT_EQ(f.X(), -200);
  ASSERT_LT(f.scroll->velocity.x, 0);

  float speed = f.scroll->velocity.x;
  f.Idle(10);
  EXPECT_LT(f.X(), -200);
  EXPECT_LT(speed, f.scroll->velocity.x);  // slowing down
  EXPECT_LT(f.scroll->velocity.x, 0);

  f.scroll->StopMovement();
  float stoppedAt = f.X();
  f.Idle(10);
  EXPECT_EQ(f.X(), stoppedAt);

  // Moving the content from outside (a snap, a jump) also ends the coasting.
  f.Press({200, 0});
  for (int k = 1; k <= 10; ++k) f.Hold({200 - 20.0f * k, 0});
  f.Release({0, 0});
  f.content->localPosition.x = 0;
  f.Idle(5);
  EXPECT_EQ(f.scroll->velocity, (Vec2{}));
  EXPECT_EQ(f.X(), 0);
}

}  // namespace
}  // namespace sp

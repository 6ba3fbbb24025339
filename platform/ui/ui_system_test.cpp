#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include "platform/render/graphic.h"
#include "platform/ui/button.h"

namespace sp {
namespace {

struct Fixture {
  Engine e;
  UiSystem ui;
  Object* canvas;
  std::vector<std::string> clicks;
  Fixture() {
    e.AddSystem(&ui);
    canvas = &e.world.CreateRoot("canvas");
    canvas->Add<Canvas>();
  }
  Button& MakeButton(const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = canvas->AddChild(name);
    o.localPosition = {pos.x, pos.y, 0};
    o.rectSize = size;
    o.Add<Sprite>(Share(shapes::Rect(size, {}))).raycastTarget = true;
    auto& b = o.Add<Button>();
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Centre-origin UI coordinates to a pointer position (bottom-left origin).
  void Tap(Vec2 ui) {
    Vec2 p{360 + ui.x, 640 + ui.y};
    e.Frame(1 / 60.f, {true, true, false, p, {}});
    e.Frame(1 / 60.f, {false, false, true, p, {}});
  }
};

TEST(Ui, ButtonClickRunsListenersInOrder) {
  Fixture f;
  auto& b = f.MakeButton("play", {0, 0}, {100, 50});
  b.AddListener([&] { f.clicks.push_back("second"); });
  f.Tap({10, 10});
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"play", "second"}));
  f.Tap({200, 10});  // outside
  EXPECT_EQ(f.clicks.size(), 2u);
}

TEST(Ui, CoveredOrHiddenButtonIsNotPressed) {
  Fixture f;
  f.MakeButton("under", {0, 0}, {100, 100});
  Object& cover = f.canvas->AddChild("cover");
  cover.rectSize = {300, 300};
  cover.Add<Sprite>(Share(shapes::Rect({300, 300}, {}))).raycastTarget = true;
  f.Tap({0, 0});
  EXPECT_TRUE(f.clicks.empty());
  cover.SetActive(false);
  f.Tap({0, 0});
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"under"}));
  f.canvas->FindChild("under")->SetActive(false);
  f.Tap({0, 0});
  EXPECT_EQ(f.clicks.size(), 1u);
}

TEST(Ui, PressAndReleaseMustBeOverTheSameButton) {
  Fixture f;
  f.MakeButton("a", {-100, 0}, {50, 50});
  f.MakeButton("b", {100, 0}, {50, 50});
  f.e.Frame(1 / 60.f, {true, true, false, {260, 640}, {}});
  f.e.Frame(1 / 60.f, {false, false, true, {460, 640}, {}});
  EXPECT_TRUE(f.clicks.empty());
}

struct Enter : Component {
  int count = 0;
  void OnPointerEnter() override { ++count; }
};

TEST(Ui, PointerEnterOncePerEntry) {
  Fixture f;
  f.MakeButton("cell", {0, 0}, {50, 50});
  auto& enter = f.canvas->FindChild("cell")->Add<Enter>();
  for (int k = 0; k < 3; ++k) f.e.Frame(1 / 60.f, {false, true, false, {360, 640}, {}});
  f.e.Frame(1 / 60.f, {false, true, false, {0, 0}, {}});
  f.e.Frame(1 / 60.f, {false, true, false, {360, 640}, {}});
  EXPECT_EQ(enter.count, 2);
}

}  // namespace
}  // namespace sp

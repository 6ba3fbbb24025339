#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"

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
  Button& MakeButton(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
    Object& o = (parent ? parent : canvas)->AddChild(name);
    o.localPosition = {pos.x, pos.y, 0};
    o.rectSize = size;
    o.Add<Sprite>(Share(shapes::Rect(size, {}))).raycastTarget = true;
    auto& b = o.Add<Button>();
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // One frame with these keys and the pointer at rest.
  void Keys(std::vector<Key> keys) {
    e.Frame(1 / 60.f, {false, false, false, {}, std::move(keys)});
  }
  std::string Focus() {
    Button* b = ui.Focused(e.world);
    return b ? b->object().name : "none";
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

// Reading order, top row first: a b / c; the covered and the hidden buttons take no focus.
TEST(UiFocus, TargetsAreTheShownUncoveredButtonsInReadingOrder) {
  Fixture f;
  f.MakeButton("c", {0, -200}, {100, 50});
  f.MakeButton("b", {150, 205}, {100, 50});  // a little lower, the same row
  f.MakeButton("a", {-150, 200}, {100, 50});
  f.MakeButton("covered", {0, 0}, {100, 50});
  Object& cover = f.canvas->AddChild("cover");
  cover.rectSize = {200, 100};
  cover.Add<Sprite>(Share(shapes::Rect({200, 100}, {}))).raycastTarget = true;
  f.MakeButton("hidden", {0, 400}, {100, 50}).object().SetActive(false);
  f.MakeButton("off", {0, 500}, {100, 50}).interactable = false;
  std::vector<std::string> names;
  for (const FocusTarget& t : FocusTargets(f.e.world)) names.push_back(t.button->object().name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

// A plus-shaped layout around "mid": each arrow goes to the nearest button that way; nothing
// further that way keeps the focus where it is (-1).
TEST(UiFocus, ArrowsStepToTheNearestButtonThatWay) {
  auto at = [](float x, float y) { return FocusTarget{nullptr, {x - 10, y - 10, 20, 20}}; };
  // Screen axes, y down: up is {0, -1}.
  std::vector<FocusTarget> t = {at(300, 100), at(100, 300), at(300, 300),
                                at(500, 300), at(300, 500), at(520, 120)};
  struct Case {
    int from;
    Vec2 dir;
    int want;
  } cases[] = {
      {2, {0, -1}, 0}, {2, {0, 1}, 4}, {2, {-1, 0}, 1}, {2, {1, 0}, 3},
      {4, {0, 1}, -1}, {0, {1, 0}, 5}, {3, {0, -1}, 5}, {1, {0, -1}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FocusStep(t, c.from, c.dir), c.want) << c.from << " " << c.dir.x << "," << c.dir.y;
  EXPECT_EQ(FocusStep(t, -1, {1, 0}), -1);
}

TEST(UiFocus, TabCyclesEnterPressesAndThePointerHidesIt) {
  Fixture f;
  f.MakeButton("one", {0, 100}, {100, 50});
  f.MakeButton("two", {0, -100}, {100, 50});
  EXPECT_EQ(f.Focus(), "none");
  f.Keys({Key::Previous});
  EXPECT_EQ(f.Focus(), "two");
  f.Keys({Key::Next});
  EXPECT_EQ(f.Focus(), "one");
  f.Keys({Key::Next, Key::Next});
  EXPECT_EQ(f.Focus(), "one");
  f.Keys({Key::Down});
  EXPECT_EQ(f.Focus(), "two");
  f.Keys({Key::Press});
  f.Keys({Key::Space});
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"two", "two"}));
  ASSERT_TRUE(f.e.world.FindShown("FocusRing"));
  f.Tap({300, 300});  // on no button
  EXPECT_EQ(f.Focus(), "none");
  EXPECT_FALSE(f.e.world.FindShown("FocusRing"));
  // Without a focus Enter presses nothing and reaches the game.
  f.e.Frame(1 / 60.f, {false, false, false, {}, {Key::Press}});
  EXPECT_EQ(f.clicks.size(), 2u);
  EXPECT_EQ(f.e.input.keysDown, std::vector<Key>{Key::Press});
}

// The ring frames the focused button with a gap, over every other canvas.
TEST(UiFocus, TheRingFramesTheFocusedButton) {
  Fixture f;
  f.MakeButton("one", {100, 200}, {100, 50});
  f.Keys({Key::Next});
  Object* ring = f.e.world.FindShown("FocusRing");
  ASSERT_TRUE(ring);
  EXPECT_FLOAT_EQ(ring->localPosition.x, 100);
  EXPECT_FLOAT_EQ(ring->localPosition.y, 200);
  // A 6 px bar 6 px out from each edge: the ring spans the button plus 12 on every side.
  Object* top = ring->FindChild("focusTop");
  Object* left = ring->FindChild("focusLeft");
  ASSERT_TRUE(top && left);
  EXPECT_EQ(top->localScale, (Vec2{124, 6}));
  EXPECT_FLOAT_EQ(top->localPosition.y, 34);
  EXPECT_EQ(left->localScale, (Vec2{6, 74}));
  EXPECT_FLOAT_EQ(left->localPosition.x, -59);
  EXPECT_GT(ring->Get<Canvas>()->sortingOrder, 100);
}

// While a component claims the arrows (the board swiping), they are left to it; Tab still works.
TEST(UiFocus, ClaimedArrowsAreLeftToTheGame) {
  Fixture f;
  f.MakeButton("one", {0, 100}, {100, 50});
  f.MakeButton("two", {0, -100}, {100, 50});
  f.Keys({Key::Next});
  f.ui.ClaimArrowKeys();
  f.e.Frame(1 / 60.f, {false, false, false, {}, {Key::Down}});
  EXPECT_EQ(f.Focus(), "one");
  EXPECT_EQ(f.e.input.keysDown, std::vector<Key>{Key::Down});
  f.ui.ClaimArrowKeys();
  f.Keys({Key::Next});
  EXPECT_EQ(f.Focus(), "two");
  f.Keys({Key::Up});  // no claim this frame
  EXPECT_EQ(f.Focus(), "one");
}

// A button on a page scrolled out of its view, or off the screen, is not shown: no target.
TEST(UiFocus, ButtonsOutsideTheirScrollViewOrTheScreenAreNoTargets) {
  Fixture f;
  Object& view = f.canvas->AddChild("view");
  view.rectSize = {400, 200};
  view.Add<ScrollRect>();
  Object& content = view.AddChild("content");
  auto button = [&](const std::string& name, Vec2 pos) {
    Object& o = content.AddChild(name);
    o.localPosition = {pos.x, pos.y, 0};
    o.rectSize = {80, 50};
    o.Add<Sprite>(Share(shapes::Rect(o.rectSize, {}))).raycastTarget = true;
    o.Add<Button>();
  };
  button("shownPage", {-100, 0});
  button("nextPage", {300, 0});                   // beside the view, still on the screen
  button("farPage", {700, 0});                    // off the screen too
  f.MakeButton("outside", {0, -400}, {100, 50});  // in no view
  f.MakeButton("offScreen", {500, -400}, {100, 50});
  std::vector<std::string> names;
  for (const FocusTarget& t : FocusTargets(f.e.world)) names.push_back(t.button->object().name);
  EXPECT_EQ(names, (std::vector<std::string>{"shownPage", "outside"}));
}

// Layers: the focus keeps to the top one (and to buttons in no layer); a layer that comes on
// top gives its home button the focus, and the ring shows it at once.
TEST(UiFocus, TheTopLayerHoldsTheFocusAndGivesItsHomeTheFocus) {
  struct Layers : FocusLayers {
    const Object* top = nullptr;
    std::vector<const Object*> all;
    Button* home = nullptr;
    const Object* TopLayer() const override { return top; }
    bool IsLayer(const Object& o) const override {
      return std::find(all.begin(), all.end(), &o) != all.end();
    }
    Button* Home(const Object& layer) const override { return &layer == top ? home : nullptr; }
  } layers;
  Fixture f;
  Object& screen = f.canvas->AddChild("screen");
  f.MakeButton("screenButton", {0, 300}, {100, 50}, &screen);
  f.MakeButton("shared", {0, 500}, {100, 50});
  Object& panel = f.canvas->AddChild("panel");
  Button& resume = f.MakeButton("resume", {0, -100}, {100, 50}, &panel);
  f.MakeButton("levels", {0, -200}, {100, 50}, &panel);
  layers.all = {&screen, &panel};
  layers.top = &screen;
  f.ui.SetLayers(&layers);
  f.Keys({});
  EXPECT_EQ(f.Focus(), "none");  // the screen has no home
  f.Keys({Key::Next});
  EXPECT_EQ(f.Focus(), "shared");  // the screen's targets: its own and those in no layer
  f.Keys({Key::Next});
  EXPECT_EQ(f.Focus(), "screenButton");
  f.Keys({Key::Next});
  EXPECT_EQ(f.Focus(), "shared");
  layers.top = &panel;
  layers.home = &resume;
  f.Keys({});
  EXPECT_EQ(f.Focus(), "resume");
  EXPECT_TRUE(f.e.world.FindShown("focusTop"));
  f.Keys({Key::Down});
  EXPECT_EQ(f.Focus(), "levels");
  f.Keys({Key::Down});
  EXPECT_EQ(f.Focus(), "levels");  // nothing of the screen below takes it
  f.Keys({Key::Press});
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"levels"}));
  f.ui.SetLayers(nullptr);
}

}  // namespace
}  // namespace sp

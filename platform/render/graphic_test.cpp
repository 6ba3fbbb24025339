#include "platform/render/graphic.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace sp {
namespace {

TEST(DrawList, CameraMapsWorldUnitsToPixels) {
  Engine e;
  auto& cam = e.world.CreateRoot("cam").Add<Camera>();
  cam.orthographicSize = 8;  // 1280 / 16 = 80 px per unit
  Object& dot = e.world.CreateRoot("dot");
  dot.localPosition = {1, 2, 0};
  ScreenPoint s = ToScreen(e.world, dot);
  EXPECT_FLOAT_EQ(s.p.x, 360 + 80);
  EXPECT_FLOAT_EQ(s.p.y, 640 - 160);
  Vec2 back = ScreenToWorld(e.world, s.p);
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 2);
}

TEST(DrawList, OrderWorldBySortingOrderThenUiInSceneOrder) {
  Engine e;
  e.world.CreateRoot("cam").Add<Camera>();
  Object& ui = e.world.CreateRoot("canvas");
  ui.Add<Canvas>();
  ui.AddChild("button").Add<Sprite>(Share(shapes::Rect({10, 10}, Rgb(0x0000ff))));
  e.world.CreateRoot("front").Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0xff0000))), Color{}, 5);
  e.world.CreateRoot("back").Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0x00ff00))), Color{}, 1);
  Object& hidden = e.world.CreateRoot("hidden");
  hidden.Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0xffffff))));
  hidden.SetActive(false);
  DrawList list;
  BuildDrawList(e.world, list);
  ASSERT_EQ(list.vertices.size(), 18u);  // three quads, merged into one command
  EXPECT_EQ(list.vertices[0].g, 255);    // back (order 1)
  EXPECT_EQ(list.vertices[6].r, 255);    // front (order 5)
  EXPECT_EQ(list.vertices[12].b, 255);   // UI last
  EXPECT_FLOAT_EQ(list.vertices[12].x, 360 - 5);
}

TEST(DrawList, FillAmountClipsFromTheLeft) {
  Engine e;
  Object& ui = e.world.CreateRoot("canvas");
  ui.Add<Canvas>();
  auto& bar = ui.AddChild("bar").Add<Sprite>(Share(shapes::Rect({100, 10}, Rgb(0xffffff))));
  bar.fillAmount = 0.25f;
  DrawList list;
  BuildDrawList(e.world, list);
  float maxX = 0;
  for (auto& v : list.vertices) maxX = std::max(maxX, v.x);
  EXPECT_FLOAT_EQ(maxX, 360 - 50 + 25);
  bar.fillAmount = 0;
  BuildDrawList(e.world, list);
  EXPECT_TRUE(list.vertices.empty());
}

}  // namespace
}  // namespace sp

#include "platform/render/changed_boxes.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

const ScreenBox kWhole{0, 0, kScreenWidth, kScreenHeight};

// A picture of one small triangle at (x, y) and one the size of the screen under it.
DrawList Picture(float x, float y, uint8_t backAlpha = 255) {
  DrawList l;
  DrawVertex back[3] = {
      {0, 0, 9, 9, 9, backAlpha}, {2000, 0, 9, 9, 9, backAlpha}, {0, 2000, 9, 9, 9, backAlpha}};
  DrawVertex v[3] = {
      {x, y, 255, 0, 0, 255}, {x + 10, y, 255, 0, 0, 255}, {x, y + 20, 0, 0, 0, 255}};
  l.AddTriangles(back, 3);
  l.AddTriangles(v, 3);
  return l;
}

TEST(ChangedBoxes, CoverTheOldAndNewPlaceOfWhatMoved) {
  EXPECT_TRUE(ChangedBoxes(Picture(100, 100), Picture(100, 100)).empty());
  // 100..111 wide and 100..120 tall, one pixel more each side: columns 96..128, rows 96..128.
  EXPECT_EQ(ChangedBoxes(Picture(100, 100), Picture(101, 100)),
            (std::vector<ScreenBox>{{96, 96, 32, 32}}));
  // Far apart: two boxes, in row order.
  EXPECT_EQ(ChangedBoxes(Picture(100, 100), Picture(500, 900)),
            (std::vector<ScreenBox>{{96, 96, 16, 32}, {496, 896, 16, 32}}));
  // Boxes stay inside the screen.
  EXPECT_EQ(ChangedBoxes(Picture(715, 1275), Picture(714, 1275)),
            (std::vector<ScreenBox>{{704, 1264, 16, 16}}));
}

TEST(ChangedBoxes, WholeScreenForANewLayoutOrMostOfTheScreen) {
  DrawList more = Picture(100, 100);
  more.AddText({"1", 5, 5, 20, 255, 255, 255, 255});
  DrawList clear = Picture(100, 100);
  clear.clearG = 1;
  for (const DrawList* other : {&more, &clear})
    EXPECT_EQ(ChangedBoxes(Picture(100, 100), *other), std::vector<ScreenBox>{kWhole});
  EXPECT_EQ(ChangedBoxes(Picture(100, 100), Picture(100, 100, 128)),
            std::vector<ScreenBox>{kWhole});
}

}  // namespace
}  // namespace sp

/*
 * Checks the framing arithmetic without a scene: each case passes tile bounds and a level size to
 * FrameBoard, projects the board back to canvas pixels, and tests that it stays inside the play
 * area, centred sideways, at the expected size and height.
 */
#include "scenes/board_framing.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

struct Drawn {
  float left, right, bottom, top;  // canvas pixels
};

// Inverse of FrameBoard's mapping: 640 is half the 1280-pixel reference height, so k is pixels per
// world unit.
Drawn Project(BoardBounds b, CameraFrame f) {
  const float k = 640 / f.size;
  return {(b.min.x - f.centre.x) * k, (b.max.x - f.centre.x) * k, (b.min.y - f.centre.y) * k,
          (b.max.y - f.centre.y) * k};
}

TEST(BoardFraming, BoardsSitCentredInsideThePlayArea) {
  struct Case {
    const char* what;
    BoardBounds bounds;
    float levelSize;
    float wantSize;     // 0: larger than the level's size, by the fit
    float wantScreenY;  // the board's middle on screen; NAN: pressed against an area edge
  };
  const PlayArea area;
  const Case cases[] = {
      {"odd columns, small: centred on its tiles", {{-2, -1.68f}, {1.1f, 1.5f}}, 5, 5, 0},
      {"even columns, off the origin", {{-1, -3}, {3, 0}}, 5, 5, 0},
      {"fits the area but not centred: moved up", {{-2, -2.68f}, {2.1f, 3.5f}}, 6, 6, NAN},
      {"taller than the area at its size", {{-3, -6.68f}, {3.6f, 7.5f}}, 10.5f, 0, NAN},
      {"wider than the area at its size", {{-4.5f, -1.68f}, {4.6f, 1.5f}}, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CameraFrame f = FrameBoard(c.bounds, c.levelSize);
    const Drawn d = Project(c.bounds, f);
    EXPECT_GE(d.left, area.left - 0.01f);
    EXPECT_LE(d.right, area.right + 0.01f);
    EXPECT_GE(d.bottom, area.bottom - 0.01f);
    EXPECT_LE(d.top, area.top + 0.01f);
    EXPECT_NEAR(d.left, -d.right, 0.01f);
    if (c.wantSize > 0)
      EXPECT_FLOAT_EQ(f.size, c.wantSize);
    else
      EXPECT_GT(f.size, c.levelSize);
    // NAN marks boards that cannot sit at height 0, so their bottom edge must rest on the area's:
    // 14.18 units need size 11.79, above the level's 10.5, and fill all 770 pixels.
    if (!std::isnan(c.wantScreenY))
      EXPECT_NEAR((d.bottom + d.top) / 2, c.wantScreenY, 0.01f);
    else
      EXPECT_NEAR(d.bottom, area.bottom, 0.01f);
  }
}

}  // namespace
}  // namespace sp

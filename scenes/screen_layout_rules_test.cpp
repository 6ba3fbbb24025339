/*
 * Checks the fitting of the reference screen into windows, then the fault lines for small sets of
 * controls. Each set is run at every checked window shape and must give the same lines in the same
 * order, since a layout's faults should not depend on the scale.
 */
#include "scenes/screen_layout_rules.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

// Reaches from y = 1180 to the foot of the 1280 high screen. A control 96 high at y = 1084 ends
// exactly on its top edge, while one at 1142 goes 58 under it.
const LayoutBox kBanner{"banner", 0, 1180, 720, 100};

TEST(ScreenLayout, WindowsShowTheReferenceScreenFittedAndCentred) {
  struct Case {
    WindowShape shape;
    LayoutBox expected;  // the whole reference screen, in the window
  } cases[] = {
      {{720, 1280}, {"", 0, 0, 720, 1280}},
      {{360, 640}, {"", 0, 0, 360, 640}},
      {{1200, 450}, {"", 600 - 126.5625f, 0, 253.125f, 450}},  // bars at the sides
      {{1280, 1400}, {"", 640 - 393.75f, 0, 787.5f, 1400}},
      {{720, 1480}, {"", 0, 100, 720, 1280}},  // bars above and below
  };
  for (const Case& c : cases) {
    LayoutBox got = InWindow({"", 0, 0, 720, 1280}, c.shape);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.shape.width << "x" << c.shape.height;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.shape.width << "x" << c.shape.height;
    EXPECT_FLOAT_EQ(got.w, c.expected.w) << c.shape.width << "x" << c.shape.height;
    EXPECT_FLOAT_EQ(got.h, c.expected.h) << c.shape.width << "x" << c.shape.height;
  }
}

TEST(ScreenLayout, NamesEachOverlapTheBannerAndTheWindowEdge) {
  struct Case {
    const char* what;
    std::vector<LayoutBox> controls;
    std::vector<std::string> faults;
  } cases[] = {
      {"apart", {{"a", 10, 10, 100, 50}, {"b", 10, 70, 100, 50}}, {}},
      {"touching edges", {{"a", 10, 10, 100, 50}, {"b", 10, 60, 100, 50}}, {}},
      {"half a pixel in", {{"a", 10, 10, 100, 50}, {"b", 10, 59.6f, 100, 50}}, {}},
      {"overlapping", {{"a", 10, 10, 100, 50}, {"b", 60, 40, 100, 50}}, {"a overlaps b"}},
      {"one inside another", {{"a", 0, 0, 300, 300}, {"b", 100, 100, 10, 10}}, {"a overlaps b"}},
      {"the lower half under the banner",
       {{"daily", 195, 1142, 330, 96}},
       {"daily lies under the banner"}},
      {"just above the banner", {{"daily", 195, 1084, 330, 96}}, {}},
      {"past the right edge", {{"x", 680, 10, 84, 84}}, {"x lies outside the window"}},
      {"above the top", {{"x", 10, -20, 84, 84}}, {"x lies outside the window"}},
  };
  // The slack stays half a pixel while the boxes scale, so each case needs room on both sides. The
  // 0.4 overlap grows to only 0.4375 at 1280x1400, and the 10 pixel box still shares about 3.5 at
  // 1200x450.
  for (const Case& c : cases)
    for (WindowShape shape : kCheckedWindows)
      EXPECT_EQ(LayoutFaults(c.controls, kBanner, shape), c.faults)
          << c.what << " at " << shape.width << "x" << shape.height;
}

}  // namespace
}  // namespace sp

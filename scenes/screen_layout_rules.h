#pragma once
// What a screen's layout must keep, over plain boxes: the controls the player can press do not
// overlap one another or the banner's strip, and lie inside the window. The game lays out the
// 720 x 1280 reference screen, which every window shows scaled to fit and centred (letterboxed),
// so a box is checked in each window's own pixels.
#include <string>
#include <vector>

namespace sp {

// A box in pixels, origin top-left, y down: the reference screen's, or a window's.
struct LayoutBox {
  std::string name;
  float x = 0, y = 0, w = 0, h = 0;
};

struct WindowShape {
  int width = 0, height = 0;
};

// The window shapes every screen is checked at: phones' portrait sizes, the reference size, a
// wide desktop window and a nearly square one.
inline constexpr WindowShape kCheckedWindows[] = {
    {360, 640}, {450, 800}, {720, 1280}, {1200, 450}, {1280, 1400}};

// Two boxes overlap when they share more than this much in both directions (pixels): boxes that
// only touch, or meet by a rounding of their edges, do not.
inline constexpr float kOverlapSlack = 0.5f;

// Where a reference-screen box shows in a window of `shape`.
LayoutBox InWindow(const LayoutBox& box, WindowShape shape);

// One line per fault of `controls` (reference-screen boxes) in a window of `shape`: "A overlaps
// B", "A lies under the banner", "A lies outside the window" (outside the fitted screen: the
// window's bars beside or above it draw nothing). `banner` is the strip kept for the banner,
// whether an advert shows in it or not.
std::vector<std::string> LayoutFaults(const std::vector<LayoutBox>& controls,
                                      const LayoutBox& banner, WindowShape shape);

// A line of text is drawn no wider than this many em per character: DejaVu Sans Bold's mean
// advance over the game's words is about 0.54 em, and the check errs wide.
inline constexpr float kTextAdvance = 0.6f;
// The box a line of `chars` characters of `size` pixels takes, anchored as the game draws text
// (the vertical centre at `y`; `x` its left edge, centre or right edge per `align`: -1, 0, 1).
LayoutBox TextBox(std::string name, size_t chars, float size, float x, float y, int align);

// One line per fault of `texts` over `controls`: "T runs over C", "T runs outside the window".
std::vector<std::string> TextFaults(const std::vector<LayoutBox>& texts,
                                    const std::vector<LayoutBox>& controls);

// True when `cover` hides part of `under` (more than kOverlapSlack both ways).
bool Overlaps(const LayoutBox& cover, const LayoutBox& under);

}  // namespace sp

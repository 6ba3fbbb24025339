/*
 * Judges plain boxes with arithmetic alone, knowing nothing of the scene. LayoutFaults moves the
 * controls, the banner and the whole reference screen through InWindow, then compares them in that
 * window's pixels; TextFaults compares its boxes as given, on the reference screen. Both rest on
 * Inside and Overlaps, which share one slack, so a rounding of edges counts neither as leaving an
 * area nor as overlapping.
 */
#include "scenes/screen_layout_rules.h"

#include <algorithm>

namespace sp {

namespace {

constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;

bool Inside(const LayoutBox& b, const LayoutBox& area) {
  return b.x >= area.x - kOverlapSlack && b.y >= area.y - kOverlapSlack &&
         b.x + b.w <= area.x + area.w + kOverlapSlack &&
         b.y + b.h <= area.y + area.h + kOverlapSlack;
}

}  // namespace

LayoutBox InWindow(const LayoutBox& box, WindowShape shape) {
  // The tighter side sets the scale: 1200x450 gives min(1.667, 0.3516), so the picture is 253.125
  // wide and the rest is split into two bars of 473.4375.
  const float scale = std::min(static_cast<float>(shape.width) / kReferenceWidth,
                               static_cast<float>(shape.height) / kReferenceHeight);
  const float left = (static_cast<float>(shape.width) - kReferenceWidth * scale) / 2;
  const float top = (static_cast<float>(shape.height) - kReferenceHeight * scale) / 2;
  return {box.name, left + box.x * scale, top + box.y * scale, box.w * scale, box.h * scale};
}

LayoutBox TextBox(std::string name, size_t chars, float size, float x, float y, int align) {
  const float w = static_cast<float>(chars) * size * kTextAdvance;
  // Ten characters of size 20 are taken as 120 wide; centred on x = 360 they start at 300.
  const float left = align < 0 ? x : align == 0 ? x - w / 2 : x - w;
  return {std::move(name), left, y - size / 2, w, size};
}

std::vector<std::string> TextFaults(const std::vector<LayoutBox>& texts,
                                    const std::vector<LayoutBox>& controls) {
  std::vector<std::string> faults;
  for (const LayoutBox& t : texts) {
    if (!Inside(t, {"", 0, 0, kReferenceWidth, kReferenceHeight}))
      faults.push_back(t.name + " runs outside the window");
    for (const LayoutBox& c : controls)
      if (Overlaps(t, c)) faults.push_back(t.name + " runs over " + c.name);
  }
  return faults;
}

bool Overlaps(const LayoutBox& a, const LayoutBox& b) {
  // The shared length is negative when the boxes lie apart and 0 when they touch. Both directions
  // must exceed the slack, so side-by-side boxes pass however tall their common edge.
  const float across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return across > kOverlapSlack && down > kOverlapSlack;
}

std::vector<std::string> LayoutFaults(const std::vector<LayoutBox>& controls,
                                      const LayoutBox& banner, WindowShape shape) {
  std::vector<std::string> faults;
  const LayoutBox strip = InWindow(banner, shape);
  // The window draws the game only over the fitted screen; its bars show nothing pressable.
  const LayoutBox picture = InWindow({"", 0, 0, kReferenceWidth, kReferenceHeight}, shape);
  std::vector<LayoutBox> shown;
  for (const LayoutBox& c : controls) shown.push_back(InWindow(c, shape));
  for (size_t k = 0; k < shown.size(); ++k) {
    const LayoutBox& c = shown[k];
    if (!Inside(c, picture)) faults.push_back(c.name + " lies outside the window");
    if (Overlaps(c, strip)) faults.push_back(c.name + " lies under the banner");
    // Starting at k + 1 reports each pair once, named in the order of the list, and never compares
    // a control with itself.
    for (size_t m = k + 1; m < shown.size(); ++m)
      if (Overlaps(c, shown[m])) faults.push_back(c.name + " overlaps " + shown[m].name);
  }
  return faults;
}

}  // namespace sp

/*
 * Turns the shown scene into plain boxes on the reference screen and passes them to the layout
 * rules. ScreenLayoutFaults drives it: it reads the pressable boxes once, checks them against the
 * banner's strip at every window shape, then uses the same boxes for the tutorial's text. The text
 * and the stuck notice are compared without a window shape, on the reference screen alone. No
 * result is kept between calls, so the answer holds for the moment of the call.
 */
#include "scenes/screen_layout.h"

#include <algorithm>

#include "platform/render/graphic.h"
#include "platform/sdk/overlays.h"
#include "platform/ui/ui_system.h"
#include "scenes/board_framing.h"

namespace sp {

namespace {

LayoutBox Box(std::string name, const ScreenRect& r) {
  return {std::move(name), r.x, r.y, r.w, r.h};
}

// A box that only touches the edge counts as off: x = -84 with w = 84 ends at 0 and shows no
// pixel.
bool OffScreen(const ScreenRect& r) {
  return r.x + r.w <= 0 || r.x >= kScreenWidth || r.y + r.h <= 0 || r.y >= kScreenHeight;
}

// The box an object's own sprite draws over (its mesh's bounds); its rectangle when it has none.
LayoutBox DrawnBox(const World& world, const Object& o) {
  const Sprite* sprite = o.Get<Sprite>();
  if (!sprite || !sprite->mesh) return Box(o.name, RectOnScreen(world, o));
  const ScreenPoint at = ToScreen(world, o);
  const Vec2 lo = sprite->mesh->min, hi = sprite->mesh->max;
  // Mesh y grows upward and screen y downward, so the top edge comes from hi.y: at y = 500 with
  // hi.y = 40 and one pixel per unit, the top is 460.
  return {o.name, at.p.x + lo.x * at.unitsToPixels, at.p.y - hi.y * at.unitsToPixels,
          (hi.x - lo.x) * at.unitsToPixels, (hi.y - lo.y) * at.unitsToPixels};
}

}  // namespace

std::vector<LayoutBox> PressableBoxes(const World& world) {
  std::vector<LayoutBox> boxes;
  for (const FocusTarget& t : FocusTargets(world))
    if (!OffScreen(t.rect)) boxes.push_back(Box(t.button->object().name, t.rect));
  return boxes;
}

std::vector<LayoutBox> TextBoxesUnder(const World& world, std::string_view overlay) {
  std::vector<LayoutBox> boxes;
  const Object* root = world.FindShown(overlay);
  if (!root) return boxes;
  auto visit = [&](auto& self, const Object& o) -> void {
    if (!o.ActiveSelf()) return;
    // Children go first because the returns below end the visit of this object; an object without
    // text of its own must still have its children read.
    for (int k = 0; k < o.ChildCount(); ++k) self(self, *o.Child(k));
    const Text* t = o.Get<Text>();
    if (!t || t->text.empty() || t->color.a <= 0) return;
    const ScreenPoint at = ToScreen(world, o);
    if (!at.ui) return;
    // A button's own caption lies over the button by design.
    for (const Object* p = &o; p; p = p->Parent())
      if (p->Get<Button>()) return;
    const int align = t->align == TextAlign::Left ? -1 : t->align == TextAlign::Center ? 0 : 1;
    boxes.push_back(
        TextBox(o.name, t->text.size(), t->size * at.unitsToPixels, at.p.x, at.p.y, align));
  };
  visit(visit, *root);
  return boxes;
}

LayoutBox BannerBox() {
  // The strip's top is measured upward from the screen's middle: on a 1280 high screen, a top of
  // -540 would give y = 640 + 540 = 1180.
  return {"banner", 0, kScreenHeight / 2.0f - kBannerStripTop, static_cast<float>(kScreenWidth),
          kBannerStripHeight};
}

LayoutBox TilesBox(const World& world) {
  const Object* level = SlideBoardShown();
  if (!level) return {};
  const BoardBounds b = TileBounds(*level);
  // The camera's view is linear: two screen corners give its scale and offset.
  const Vec2 w0 = ScreenToWorld(world, {0, 0});
  const Vec2 w1 = ScreenToWorld(world, {kScreenWidth, kScreenHeight});
  auto toScreen = [&](Vec2 p) {
    return Vec2{(p.x - w0.x) / (w1.x - w0.x) * kScreenWidth,
                (p.y - w0.y) / (w1.y - w0.y) * kScreenHeight};
  };
  // If the two axes run opposite ways, b.min lands below b.max on the screen; min and abs give a
  // top-left corner and positive sizes either way.
  const Vec2 a = toScreen(b.min), c = toScreen(b.max);
  return {"tiles", std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x),
          std::abs(c.y - a.y)};
}

std::vector<std::string> ScreenLayoutFaults(const World& world) {
  // Each fault once, with the windows it shows in (the fitted windows keep one layout, so most
  // show in all).
  std::vector<std::pair<std::string, std::string>> seen;  // fault, windows
  const std::vector<LayoutBox> controls = PressableBoxes(world);
  for (WindowShape shape : kCheckedWindows)
    for (const std::string& f : LayoutFaults(controls, BannerBox(), shape)) {
      auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == f; });
      // A new fault goes at the end, so the report keeps the order of discovery. Each window is
      // added with a leading space, which the " at" below relies on.
      if (it == seen.end()) it = seen.insert(seen.end(), {f, ""});
      it->second += " " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    }
  std::vector<std::string> faults;
  for (const auto& [f, windows] : seen) faults.push_back(f + " at" + windows);
  for (const std::string& f : TextFaults(TextBoxesUnder(world, "obj_Tutorial"), controls))
    faults.push_back(f);
  const LayoutBox tiles = TilesBox(world);
  // Without a shown board the tiles box has w = 0, and the notice is not measured.
  if (const Object* stuck = world.FindShown("objStuck"); stuck && tiles.w > 0)
    if (Overlaps(DrawnBox(world, *stuck), tiles)) faults.push_back("objStuck covers the tiles");
  return faults;
}

}  // namespace sp

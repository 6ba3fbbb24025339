#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/graphic.h"
#include "platform/render/mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"

namespace sp {

namespace {

bool IsUi(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (p->Get<Canvas>()) return true;
  return false;
}

// Walks up from the hit object, so a sprite inside a button counts as the button. A disabled
// button is passed over for one further up, but one that is merely not interactable is returned,
// which keeps the press from its ancestors.
Button* ButtonOf(Object* o) {
  for (; o; o = o->Parent())
    if (auto* b = o->Get<Button>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

// RectOnScreen's sums for an object under a canvas, whose points ignore the camera.
ScreenRect UiRect(const Object& o) {
  Affine m = o.WorldMatrix();
  // Column lengths give the scale without the rotation, so a turned object still gets an upright
  // rectangle of its unturned size.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  float w = o.rectSize.x * sx, h = o.rectSize.y * sy;
  return {kScreenWidth / 2.0f + m.tx - w / 2, kScreenHeight / 2.0f - m.ty - h / 2, w, h};
}

}  // namespace

ScreenRect RectOnScreen(const World& world, const Object& o) {
  ScreenPoint s = ToScreen(world, o);
  Affine m = o.WorldMatrix();
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  // Makes a world object's width rectSize.x * unitsToPixels while keeping the ratio of its scales:
  // sx 2, sy 4 and unitsToPixels 50 give k 25, so 50 pixels per unit across and 100 down. The
  // floor avoids dividing by a zero scale.
  float k = s.ui ? 1.0f : s.unitsToPixels / std::max(sx, 1e-6f);
  float w = o.rectSize.x * sx * k, h = o.rectSize.y * sy * k;
  return {s.p.x - w / 2, s.p.y - h / 2, w, h};
}

Object* HitTest(const World& world, Vec2 p) {
  // The shown UI objects with a sprite, found again only when the tree changed: sizes and
  // raycast flags are plain fields, so they are read at every test.
  struct Candidate {
    Object* o;
    const Sprite* s;
  };
  // Raw pointers are kept between calls, so StructureVersion has to change whenever an object or
  // sprite is added, removed, shown or hidden.
  static thread_local std::vector<Candidate> candidates;
  static thread_local uint64_t version = 0;
  if (version != world.StructureVersion()) {
    candidates.clear();
    world.ForEachShown([&](Object& o) {
      if (auto* s = o.Get<Sprite>(); s && IsUi(o)) candidates.push_back({&o, s});
    });
    version = world.StructureVersion();
  }
  // Later in scene order draws on top; canvases are visited in scene order too.
  Object* top = nullptr;
  for (const Candidate& c : candidates) {
    const Object& o = *c.o;
    if (o.rectSize.x <= 0 || o.rectSize.y <= 0 || !c.s->raycastTarget || !c.s->Enabled()) continue;
    if (UiRect(o).Contains(p)) top = c.o;
  }
  return top;
}

namespace {

// Whether the point lies on the screen and inside the viewport of every scroll view above `o`.
bool ShownAt(const Object& o, Vec2 p) {
  if (!ScreenRect{0, 0, kScreenWidth, kScreenHeight}.Contains(p)) return false;
  for (const Object* a = o.Parent(); a; a = a->Parent())
    if (a->Get<ScrollRect>() && !UiRect(*a).Contains(p)) return false;
  return true;
}

// The nearest layer `o` is in; null when none.
const Object* LayerOf(const FocusLayers& layers, const Object& o) {
  for (const Object* a = &o; a; a = a->Parent())
    if (layers.IsLayer(*a)) return a;
  return nullptr;
}

}  // namespace

std::vector<FocusTarget> FocusTargets(const World& world, const FocusLayers* layers) {
  std::vector<FocusTarget> out;
  const Object* top = layers ? layers->TopLayer() : nullptr;
  world.ForEachShown([&](Object& o) {
    auto* b = o.Get<Button>();
    if (!b || !b->IsActiveAndEnabled() || !b->interactable || !IsUi(o)) return;
    ScreenRect r = UiRect(o);
    if (r.w <= 0 || r.h <= 0 || !ShownAt(o, r.Centre())) return;
    if (ButtonOf(HitTest(world, r.Centre())) != b) return;
    if (top)
      if (const Object* layer = LayerOf(*layers, o); layer && layer != top) return;
    out.push_back({b, r});
  });
  // Rows first: centres less than a third of the lower control's height apart share a row.
  std::stable_sort(out.begin(), out.end(), [](const FocusTarget& a, const FocusTarget& b) {
    Vec2 ca = a.rect.Centre(), cb = b.rect.Centre();
    if (std::abs(ca.y - cb.y) > std::min(a.rect.h, b.rect.h) / 3) return ca.y < cb.y;
    return ca.x < cb.x;
  });
  return out;
}

int FocusStep(const std::vector<FocusTarget>& targets, int from, Vec2 dir) {
  if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
  Vec2 at = targets[from].rect.Centre();
  int best = -1;
  float bestScore = 0;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    Vec2 d = targets[i].rect.Centre() - at;
    float along = d.x * dir.x + d.y * dir.y;
    float across = std::abs(d.x * dir.y - d.y * dir.x);
    if (i == from || along <= 0) continue;
    // Sideways distance costs double: going right, a target 100 along and 40 across scores 180 and
    // loses to one 150 straight ahead. On a tie the earlier target stays.
    float score = along + 2 * across;
    if (best < 0 || score < bestScore) best = i, bestScore = score;
  }
  return best;
}

namespace {

constexpr int kFocusCanvasOrder = 1000;  // above every other canvas
constexpr float kRingGap = 6, kRingWidth = 6;
const Color kRingColour = Rgb(0xffd23f);

// Directions are y-down like ScreenRect, so Up is negative. The zero vector marks a key that is
// not an arrow.
Vec2 KeyDirection(Key k) {
  switch (k) {
    case Key::Up:
      return {0, -1};
    case Key::Down:
      return {0, 1};
    case Key::Left:
      return {-1, 0};
    case Key::Right:
      return {1, 0};
    default:
      return {};
  }
}

}  // namespace

Button* UiSystem::Focused(const World& world) const {
  if (!focused_) return nullptr;
  for (const FocusTarget& t : FocusTargets(world, layers_))
    if (t.button == focused_) return focused_;
  return nullptr;
}

void UiSystem::UpdateFocus(Engine& e) {
  InputSnapshot& in = e.input;
  bool arrowsFree = !arrowsClaimed_;
  arrowsClaimed_ = false;
  if (in.pointerDown) focused_ = home_ = nullptr;
  // A layer that comes on top gives its home button the focus as soon as the button is a target
  // (a panel may still be coming in); without one the focus waits for a key.
  const Object* top = layers_ ? layers_->TopLayer() : nullptr;
  if (top != topLayer_) {
    topLayer_ = top;
    focused_ = nullptr;
    home_ = top ? layers_->Home(*top) : nullptr;
  }
  bool asked = false;
  for (Key k : in.keysDown)
    if (k == Key::Next || k == Key::Previous || k == Key::Press || k == Key::Space ||
        (arrowsFree && KeyDirection(k) != Vec2{}))
      asked = true;
  if (!focused_ && !home_ && !asked) {
    PlaceRing(e, nullptr);
    return;
  }

  std::vector<FocusTarget> targets = FocusTargets(e.world, layers_);
  int at = -1;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i)
    if (targets[i].button == focused_ || (!focused_ && targets[i].button == home_)) at = i;
  if (at >= 0 || asked) home_ = nullptr;
  const int n = static_cast<int>(targets.size());
  std::vector<Key> unused;
  Button* press = nullptr;
  for (Key k : in.keysDown) {
    Vec2 dir = KeyDirection(k);
    if (n > 0 && k == Key::Next) {
      at = at < 0 ? 0 : (at + 1) % n;
    } else if (n > 0 && k == Key::Previous) {
      at = at < 0 ? n - 1 : (at + n - 1) % n;
    } else if (n > 0 && arrowsFree && dir != Vec2{}) {
      if (at < 0)
        at = 0;
      else if (int next = FocusStep(targets, at, dir); next >= 0)
        at = next;
    } else if ((k == Key::Press || k == Key::Space) && at >= 0) {
      press = targets[at].button;
    } else {
      unused.push_back(k);
    }
  }
  in.keysDown = std::move(unused);  // what the focus used is not seen by the game
  focused_ = at >= 0 ? targets[at].button : nullptr;
  PlaceRing(e, at >= 0 ? &targets[at].rect : nullptr);
  if (press) Clicked(*press);
}

void UiSystem::Clicked(Button& b) {
  lastClickedPath_.clear();
  // The path, from the button up to its root, is taken before the click because a listener may
  // destroy the button.
  for (const Object* o = &b.object(); o; o = o->Parent()) lastClickedPath_.push_back(o->name);
  ++clicks_;
  b.Click();
}

// The ring: four bars around the focused control, in a canvas of its own that lasts across
// scenes and takes no pointer hits.
void UiSystem::PlaceRing(Engine& e, const ScreenRect* around) {
  if (!around) {
    if (ring_) ring_->SetActive(false);
    return;
  }
  if (!ring_) {
    ring_ = &e.world.CreateRoot("FocusRing");
    ring_->Add<Canvas>().sortingOrder = kFocusCanvasOrder;
    e.scenes.DontDestroyOnLoad(*ring_);
    for (const char* side : {"focusTop", "focusBottom", "focusLeft", "focusRight"})
      ring_->AddChild(side).Add<Sprite>(Share(shapes::Rect({1, 1}, kRingColour)));
  }
  ring_->SetActive(true);
  const ScreenRect& r = *around;
  float w = r.w + 2 * (kRingGap + kRingWidth), h = r.h + 2 * (kRingGap + kRingWidth);
  Vec2 c = r.Centre();
  ring_->localPosition = {c.x - kScreenWidth / 2.0f, kScreenHeight / 2.0f - c.y, 0};
  struct Bar {
    Vec2 at, size;
  };
  // A 200 x 100 control gives w 224 and h 124; the top bar is centred at 59 and spans 56 to 62,
  // leaving a gap of 6 above the control's edge at 50.
  const Bar bars[] = {{{0, (h - kRingWidth) / 2}, {w, kRingWidth}},
                      {{0, -(h - kRingWidth) / 2}, {w, kRingWidth}},
                      {{-(w - kRingWidth) / 2, 0}, {kRingWidth, h}},
                      {{(w - kRingWidth) / 2, 0}, {kRingWidth, h}}};
  for (int i = 0; i < 4; ++i) {
    Object* bar = ring_->Child(i);
    bar->localPosition = {bars[i].at.x, bars[i].at.y, 0};
    // The sprites are 1 x 1, so the scale is the bar's size.
    bar->localScale = bars[i].size;
  }
}

void UiSystem::BeforeUpdate(Engine& e) {
  if (e.Service<UiSystem>() != this) e.Provide<UiSystem>(this);
  const InputSnapshot& in = e.input;
  Vec2 p = PointerToScreen(in.pointer);
  Object* hit = HitTest(e.world, p);

  if (hit != hovered_) {
    hovered_ = hit;
    if (hit)
      for (auto& c : hit->Components())
        if (c->IsActiveAndEnabled()) c->OnPointerEnter();
  }
  if (in.pointerDown) {
    Button* b = ButtonOf(hit);
    pressed_ = (b && b->interactable) ? b : nullptr;
  }
  if (in.pointerUp) {
    Button* b = ButtonOf(hit);
    Button* was = pressed_;
    pressed_ = nullptr;
    // The button is checked again because it may have been disabled since the press. A down and an
    // up in the same frame still click, as the down is handled first.
    if (was && b == was && was->interactable && was->IsActiveAndEnabled()) {
      Clicked(*was);
    }
  }
  UpdateFocus(e);
}

}  // namespace sp

#include "platform/ui/ui_system.h"

#include <cmath>
#include <vector>

#include "platform/render/graphic.h"
#include "platform/ui/button.h"

namespace sp {

namespace {

bool IsUi(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (p->Get<Canvas>()) return true;
  return false;
}

Button* ButtonOf(Object* o) {
  for (; o; o = o->Parent())
    if (auto* b = o->Get<Button>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

// RectOnScreen's sums for an object under a canvas, whose points ignore the camera.
ScreenRect UiRect(const Object& o) {
  Affine m = o.WorldMatrix();
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  float w = o.rectSize.x * sx, h = o.rectSize.y * sy;
  return {kScreenWidth / 2.0f + m.tx - w / 2, kScreenHeight / 2.0f - m.ty - h / 2, w, h};
}

}  // namespace

ScreenRect RectOnScreen(const World& world, const Object& o) {
  ScreenPoint s = ToScreen(world, o);
  Affine m = o.WorldMatrix();
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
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
    if (was && b == was && was->interactable && was->IsActiveAndEnabled()) {
      lastClickedPath_.clear();
      for (const Object* o = &was->object(); o; o = o->Parent()) lastClickedPath_.push_back(o->name);
      ++clicks_;
      was->Click();
    }
  }
}

}  // namespace sp

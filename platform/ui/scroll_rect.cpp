#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace sp {

namespace {

void Notify(const std::vector<ScrollRect::Listener>& listeners) {
  auto copy = listeners;  // a listener may add or remove listeners
  for (auto& f : copy) f();
}

// Below this speed (units per second) coasting stops.
constexpr float kRestSpeed = 1;

}  // namespace

bool ScrollRect::PressedOverViewport() const {
  Object* hit = HitTest(world(), PointerToScreen(engine().input.pointer));
  for (Object* o = hit; o; o = o->Parent())
    if (o == &object()) return true;
  return false;
}

// Pointer movement is in screen pixels (y up); the content moves in its parent's units along the
// allowed axes.
void ScrollRect::MoveContent(Vec2 pointerDelta, float dt) {
  Affine m = content->Parent() ? content->Parent()->WorldMatrix() : Affine{};
  m.tx = m.ty = 0;
  Vec2 d = m.Inverse().Apply(pointerDelta);
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  content->localPosition.x += d.x;
  content->localPosition.y += d.y;
  if (dt > 0) {
    // Smoothed so that one uneven frame does not decide the fling.
    float k = std::min(dt * 10, 1.0f);
    velocity = velocity + (d * (1 / dt) - velocity) * k;
  }
}

void ScrollRect::EndGesture() {
  bool wasDragging = dragging_;
  pressed_ = dragging_ = false;
  if (!inertia) velocity = {};
  if (wasDragging) Notify(onEndDrag);
}

void ScrollRect::Update() {
  if (!content) return;
  const InputSnapshot& in = engine().input;
  float dt = world().time.unscaledDeltaTime;

  // Something else moved the content (a snap, a jump): it owns the content now.
  if (!dragging_ && content->localPosition != lastSeen_) velocity = {};

  if (in.pointerDown && PressedOverViewport()) {
    pressed_ = true;
    dragging_ = false;
    pressPointer_ = in.pointer;
    velocity = {};  // a touch catches the coasting content
  }

  if (pressed_) {
    bool released = in.pointerUp || !in.pointerHeld;
    if (!dragging_ && !released && (in.pointer - pressPointer_).Length() > dragThreshold) {
      dragging_ = true;
      lastPointer_ = pressPointer_;  // the content stays under the finger where it was touched
      if (auto* ui = engine().Service<UiSystem>()) ui->CancelPress();
      Notify(onBeginDrag);
    }
    if (dragging_) {
      Vec2 delta = in.pointer - lastPointer_;
      lastPointer_ = in.pointer;
      MoveContent(delta, dt);
      if (delta != Vec2{}) Notify(onDrag);
    }
    if (released) EndGesture();
  } else if (velocity != Vec2{}) {
    velocity = velocity * std::pow(decelerationRate, dt);
    if (std::abs(velocity.x) < kRestSpeed) velocity.x = 0;
    if (std::abs(velocity.y) < kRestSpeed) velocity.y = 0;
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    content->localPosition.x += velocity.x * dt;
    content->localPosition.y += velocity.y * dt;
  }
  lastSeen_ = content->localPosition;
}

void ScrollRect::OnDisable() {
  pressed_ = dragging_ = false;
  velocity = {};
}

}  // namespace sp

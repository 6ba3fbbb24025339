#pragma once
// Pointer input for UI controls: hit testing of what is under the pointer, button presses and
// pointer-enter callbacks. Runs before components update each frame.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

class Button;

// The topmost shown UI raycast target under a screen point (top-left origin); null when none.
Object* HitTest(const World& world, Vec2 screenTopLeft);
// Screen rectangle of an object's rectSize (top-left origin): x, y of the top-left corner, w, h.
struct ScreenRect {
  float x, y, w, h;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
};
ScreenRect RectOnScreen(const World& world, const Object& o);

class UiSystem : public FrameSystem {
 public:
  void BeforeUpdate(Engine& e) override;
  Object* Hovered() const { return hovered_; }
  // Drops the pending button press, so its release does not click (a scroll view took the
  // gesture over). Reachable as engine.Service<UiSystem>() once the system has run a frame.
  void CancelPress() { pressed_ = nullptr; }
  // The presses that clicked a button so far, and the names of the last one's button and its
  // parents up to the root (a click may destroy the button): how a test follows what the player
  // pressed, taps and drags alike.
  uint64_t Clicks() const { return clicks_; }
  const std::vector<std::string>& LastClickedPath() const { return lastClickedPath_; }

 private:
  Button* pressed_ = nullptr;
  Object* hovered_ = nullptr;
  std::vector<std::string> lastClickedPath_;
  uint64_t clicks_ = 0;
};

// Input positions are bottom-left origin; drawing and hit tests use top-left.
inline Vec2 PointerToScreen(Vec2 p) { return {p.x, 1280.0f - p.y}; }

}  // namespace sp

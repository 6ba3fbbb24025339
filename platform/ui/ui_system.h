#pragma once
// Input for UI controls: hit testing of what is under the pointer, button presses, pointer-enter
// callbacks and the keyboard and gamepad focus. Runs before components update each frame.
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

// The buttons the keyboard and gamepad focus can reach: shown, enabled, interactable, under a
// canvas, with an area whose centre no other control covers; in reading order (top to bottom,
// then left to right).
struct FocusTarget {
  Button* button;
  ScreenRect rect;
};
std::vector<FocusTarget> FocusTargets(const World& world);
// The target nearest `from` in the direction `dir` (screen axes, y down), or -1 when there is
// none that way. Distance across the direction counts double.
int FocusStep(const std::vector<FocusTarget>& targets, int from, Vec2 dir);

class UiSystem : public FrameSystem {
 public:
  void BeforeUpdate(Engine& e) override;
  Object* Hovered() const { return hovered_; }
  // Drops the pending button press, so its release does not click (a scroll view took the
  // gesture over). Reachable as engine.Service<UiSystem>() once the system has run a frame.
  void CancelPress() { pressed_ = nullptr; }
  // The presses that clicked a button so far, and the names of the last one's button and its
  // parents up to the root (a click may destroy the button): how a test follows what the player
  // pressed, taps, drags and the focus key alike.
  uint64_t Clicks() const { return clicks_; }
  const std::vector<std::string>& LastClickedPath() const { return lastClickedPath_; }

  // The keyboard and gamepad focus: Tab (Key::Next) and Shift+Tab move it through the targets,
  // the arrow keys move it the nearest way, Enter or Space press the focused button. A pointer
  // press hides it. A focus ring is drawn over it, above every canvas.
  // The focused button while it is still a target in `world`; null when none.
  Button* Focused(const World& world) const;
  // A component that reads the arrow keys itself (the board's swipes) calls this on each frame
  // it does; on the next frame the arrows are left to it and do not move the focus.
  void ClaimArrowKeys() { arrowsClaimed_ = true; }

 private:
  void UpdateFocus(Engine& e);
  void PlaceRing(Engine& e, const ScreenRect* around);
  // A press by pointer or by the focus key: counted, its path kept, then the button clicked.
  void Clicked(Button& b);

  Button* pressed_ = nullptr;
  Object* hovered_ = nullptr;
  std::vector<std::string> lastClickedPath_;
  uint64_t clicks_ = 0;
  Button* focused_ = nullptr;  // compared with the current targets only, never followed stale
  bool arrowsClaimed_ = false;
  Object* ring_ = nullptr;
};

// Input positions are bottom-left origin; drawing and hit tests use top-left.
inline Vec2 PointerToScreen(Vec2 p) {
  return {p.x, 1280.0f - p.y};
}

}  // namespace sp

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

// The layers the input goes to, top first: a dialog, a panel, then the screen. The front end
// tells them (its back stack); a world with none is one layer.
class FocusLayers {
 public:
  // The layer drawn over every other shown one; null when none is shown.
  virtual const Object* TopLayer() const = 0;
  // Whether `o` roots a layer (a dialog, a panel or a screen), shown or not.
  virtual bool IsLayer(const Object& o) const = 0;
  // The button a layer gives the focus when it comes on top (Next, Resume, OK, Buy); null: none.
  virtual Button* Home(const Object& layer) const = 0;

 protected:
  ~FocusLayers() = default;
};

// The buttons the keyboard and gamepad focus can reach: shown, enabled, interactable, under a
// canvas, with an area whose centre no other control covers and lies on the screen and inside
// every scroll view it is in (a page scrolled away is not shown), and of the top layer when
// `layers` names one (a button under no layer belongs to every one); in reading order (top to
// bottom, then left to right).
struct FocusTarget {
  Button* button;
  ScreenRect rect;
};
std::vector<FocusTarget> FocusTargets(const World& world, const FocusLayers* layers = nullptr);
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
  // press hides it. When another layer comes on top, its home button takes the focus. A focus
  // ring is drawn over it, above every canvas.
  // The focused button while it is still a target in `world`; null when none.
  Button* Focused(const World& world) const;
  // A component that reads the arrow keys itself (the board's swipes) calls this on each frame
  // it does; on the next frame the arrows are left to it and do not move the focus.
  void ClaimArrowKeys() { arrowsClaimed_ = true; }
  // The layers the focus keeps to; null (the default) for a world of one layer. The owner
  // clears it before it goes.
  void SetLayers(const FocusLayers* layers) { layers_ = layers; }
  const FocusLayers* Layers() const { return layers_; }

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
  const FocusLayers* layers_ = nullptr;
  const Object* topLayer_ = nullptr;  // the top layer when the focus last looked; compared only
  Button* home_ = nullptr;            // the top layer's home, until it is a target; compared only
};

// Input positions are bottom-left origin; drawing and hit tests use top-left.
inline Vec2 PointerToScreen(Vec2 p) {
  return {p.x, 1280.0f - p.y};
}

}  // namespace sp

/*
 * Folds SDL events into one snapshot per frame. BeginFrame must run before the frame's events go
 * through Apply, since it clears the one-frame flags and delivers a postponed release. Mouse and
 * finger events share Press and Release, with source_ recording which device owns the pointer so
 * the other cannot move or release it. Keyboard, pad buttons and stick pushes all end up in
 * keysDown.
 */
#include "platform/sdl/sdl_input.h"

#include <optional>

#include "platform/render/draw_list.h"

namespace sp {
namespace {

// Scancodes, so W/A/S/D sit under the same fingers on every keyboard layout.
std::optional<Key> MapKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Back;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_Z:  // with Ctrl too
      return Key::Undo;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Press;
    default:
      return std::nullopt;
  }
}

std::optional<Key> MapPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Press;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::Undo;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Back;
    default:
      return std::nullopt;
  }
}

// The gap between the two thresholds keeps a stick trembling near one value from giving a stream
// of arrows.
constexpr Sint16 kStickOut = 20000, kStickIn = 8000;  // of 32767

// Flips y, since SDL counts it from the top: on a 1280-high screen, y 200 becomes 1080.
Vec2 FromMouse(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(kScreenHeight - y)};
}

// Finger positions run from 0 to 1, so they are scaled before the flip: (0.5, 0.25) on 720 by 1280
// becomes (360, 960).
Vec2 FromFinger(const SDL_TouchFingerEvent& f) {
  return {f.x * kScreenWidth, kScreenHeight - f.y * kScreenHeight};
}

}  // namespace

void SdlInput::BeginFrame(InputSnapshot& out) {
  out.pointerDown = false;
  out.pointerUp = false;
  out.keysDown.clear();
  // The postponed release takes effect before pointerHeld is copied below, so this frame shows the
  // pointer up and no longer held.
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    held_ = false;
    source_ = Source::None;
    out.pointerUp = true;
  }
  out.pointerHeld = held_;
  out.pointer = position_;
}

void SdlInput::Apply(const SDL_Event& e, InputSnapshot& out) {
  switch (e.type) {
    // SDL also reports touches as mouse events; fingers are handled as themselves.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Press(Source::Mouse, FromMouse(e.button.x, e.button.y), out);
      break;
    // The source check keeps a mouse button coming up from ending a press that a finger made.
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          source_ == Source::Mouse)
        Release(FromMouse(e.button.x, e.button.y), out);
      break;
    // Motion is also dropped while a release is postponed, so that pointerUp is reported where the
    // button came up and not at a later hover position.
    case SDL_MOUSEMOTION:
      // Followed while up too, for hover.
      if (e.motion.which != SDL_TOUCH_MOUSEID && source_ != Source::Finger && !releaseNextFrame_)
        out.pointer = position_ = FromMouse(e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
      // A finger becomes the pointer only when nothing else is pressed. Its id is kept so that the
      // motion and lifting of other fingers can be told apart and ignored.
      if (source_ == Source::None) {
        finger_ = e.tfinger.fingerId;
        Press(Source::Finger, FromFinger(e.tfinger), out);
      }
      break;
    case SDL_FINGERMOTION:
      if (source_ == Source::Finger && e.tfinger.fingerId == finger_ && !releaseNextFrame_)
        out.pointer = position_ = FromFinger(e.tfinger);
      break;
    case SDL_FINGERUP:
      if (source_ == Source::Finger && e.tfinger.fingerId == finger_)
        Release(FromFinger(e.tfinger), out);
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a key held down counts once.
      if (e.key.repeat) break;
      // Tab is handled apart from MapKey because its meaning depends on Shift, and MapKey sees
      // only the scancode.
      if (e.key.keysym.scancode == SDL_SCANCODE_TAB)
        out.keysDown.push_back(e.key.keysym.mod & KMOD_SHIFT ? Key::Previous : Key::Next);
      else if (auto key = MapKey(e.key.keysym.scancode))
        out.keysDown.push_back(*key);
      break;
    // Opened as plugged in (SDL also reports those present at start-up); SDL closes what is
    // still open when its game-controller subsystem quits with the window.
    case SDL_CONTROLLERDEVICEADDED:
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
        SDL_GameControllerClose(pad);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto key = MapPadButton(e.cbutton.button)) out.keysDown.push_back(*key);
      break;
    case SDL_CONTROLLERAXISMOTION:
      Stick(e.caxis, out);
      break;
    // The last known position stands in for the missing release point. A button-up that does
    // arrive later finds no source set and does nothing.
    case SDL_WINDOWEVENT:
      // The release may never arrive once the window has lost focus.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && held_) Release(position_, out);
      break;
    default:
      break;
  }
}

void SdlInput::Stick(const SDL_ControllerAxisEvent& e, InputSnapshot& out) {
  int axis = e.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : e.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : -1;
  if (axis < 0) return;
  // Negated as an int, so the lowest axis value, -32768, gives 32768 without overflowing.
  int magnitude = e.value < 0 ? -e.value : e.value;
  // Once pushed out, the axis gives nothing until it falls below the inner threshold. Going 25000,
  // 12000, 25000 gives one arrow; going 25000, 2000, 25000 gives two.
  if (stickOut_[axis]) {
    if (magnitude < kStickIn) stickOut_[axis] = false;
    return;
  }
  if (magnitude < kStickOut) return;
  stickOut_[axis] = true;
  // SDL's y axis points down, as the screen's does.
  if (axis == 0)
    out.keysDown.push_back(e.value < 0 ? Key::Left : Key::Right);
  else
    out.keysDown.push_back(e.value < 0 ? Key::Up : Key::Down);
}

// A second press while one is held is ignored, so the pointer keeps its first owner until release.
void SdlInput::Press(Source source, Vec2 at, InputSnapshot& out) {
  if (held_ || releaseNextFrame_) return;
  held_ = true;
  source_ = source;
  out.pointer = position_ = at;
  out.pointerDown = true;
  out.pointerHeld = true;
}

void SdlInput::Release(Vec2 at, InputSnapshot& out) {
  if (!held_ || releaseNextFrame_) return;
  out.pointer = position_ = at;
  // The press was set in this same snapshot, so the release waits for BeginFrame. held_ and
  // source_ stay set until then, which blocks a new press in between; the position is already the
  // release point.
  if (out.pointerDown) {
    releaseNextFrame_ = true;
    return;
  }
  held_ = false;
  source_ = Source::None;
  out.pointerHeld = false;
  out.pointerUp = true;
}

}  // namespace sp

#pragma once
// Turns SDL events into the frame's input snapshot: the left mouse button or the first finger
// is the primary pointer, in reference pixels with the origin bottom-left. Gamepads (SDL's game
// controllers, opened as they are plugged in) arrive as keys: the d-pad and the left stick are
// the arrow keys, A presses (Enter), B is the back key and Start is the back key too, which
// pauses a level.
#include <SDL.h>

#include "platform/core/input.h"

namespace sp {

class SdlInput {
 public:
  // Starts a frame: resets this frame's flags in `out` and carries over the held state and
  // position, so `out` may be a fresh snapshot or last frame's.
  void BeginFrame(InputSnapshot& out);
  // Expects coordinates as the renderer's logical size leaves them: mouse in logical pixels,
  // fingers normalised to the logical viewport. Other events are ignored.
  void Apply(const SDL_Event& e, InputSnapshot& out);

 private:
  enum class Source { None, Mouse, Finger };
  void Press(Source source, Vec2 at, InputSnapshot& out);
  void Release(Vec2 at, InputSnapshot& out);
  void Stick(const SDL_ControllerAxisEvent& e, InputSnapshot& out);

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  bool held_ = false;
  Vec2 position_;
  // A press and release within one frame: the release is reported next frame, so every press
  // is seen down for at least one frame.
  bool releaseNextFrame_ = false;
  // The left stick gives one arrow key each time it is pushed past the outer threshold, and
  // again only after it came back inside the inner one.
  bool stickOut_[2] = {false, false};  // x, y
};

}  // namespace sp

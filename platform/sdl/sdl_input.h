#pragma once
// Turns SDL events into the frame's input snapshot: the left mouse button or the first finger
// is the primary pointer, in reference pixels with the origin bottom-left.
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

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  bool held_ = false;
  Vec2 position_;
  // A press and release within one frame: the release is reported next frame, so every press
  // is seen down for at least one frame.
  bool releaseNextFrame_ = false;
};

}  // namespace sp

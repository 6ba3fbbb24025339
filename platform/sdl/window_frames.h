#pragma once
// One frame of a window's main loop, the part the desktop loop and the browser's share: an
// update over the game time since the last frame, a new picture only when what it shows
// changed, and when the next frame is due (frame_rate_rules.h). The loops differ only in how
// they take input, read the clock and wait.
#include <cstdint>

#include "platform/core/application.h"
#include "platform/render/frame_rate_rules.h"
#include "platform/render/graphic.h"
#include "platform/sdl/sdl_window.h"

namespace sp {

struct FrameResult {
  bool quit = false;   // the game asked to quit; nothing was drawn
  bool drawn = false;  // the window shows a new picture
  bool first = false;  // ... the first one
  // Seconds from `now` to the next frame: at least one frame period; kNever when only an input
  // can change the picture.
  double secondsUntilNext = 0;
};

class WindowFrames {
 public:
  WindowFrames(Application& app, SdlWindow& window);

  // Runs one frame at `now` (seconds on a steady clock) over the input the window just pumped.
  FrameResult Run(const InputSnapshot& in, double now);

  // The game's frame rate, as of the last frame.
  int Rate() const { return rate_; }
  int FramesRun() const { return run_; }
  int FramesDrawn() const { return drawn_; }

 private:
  Application& app_;
  SdlWindow& window_;
  DrawList shown_, next_;
  DrawInputs inputs_;  // what the game's Draw reads: while unchanged, the picture is too
  bool first_ = true;
  int rate_;
  int run_ = 0, drawn_ = 0;
  double last_ = 0, shownAt_ = 0;
  double planned_;  // the wait chosen after the last frame, in seconds
  uint64_t version_;
};

}  // namespace sp

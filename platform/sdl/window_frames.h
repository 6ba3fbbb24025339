#pragma once
// One frame of a window's main loop, the part the desktop loop and the browser's share: an
// update over the game time since the last frame, a new picture only when what it shows
// changed, and when the next frame is due (frame_rate_rules.h). The loops differ only in how
// they take input, read the clock and wait.
#include <cstdint>
#include <memory>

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

// Where the frames are shown: the desktop window, or an off-screen surface in tests.
class FrameScreen {
 public:
  virtual ~FrameScreen() = default;
  // Whether the input of this frame came with any event: the player may be acting.
  virtual bool HadEvents() const = 0;
  // Whether what was shown may be gone (exposed, resized): the next frame draws it again.
  virtual bool NeedsRedraw() const = 0;
  virtual void Draw(const DrawList& list) = 0;
};

class WindowFrames {
 public:
  WindowFrames(Application& app, SdlWindow& window);
  WindowFrames(Application& app, FrameScreen& screen);

  // Runs one frame at `now` (seconds on a steady clock) over the input the window just pumped.
  FrameResult Run(const InputSnapshot& in, double now);

  // The game's frame rate, as of the last frame.
  int Rate() const { return rate_; }
  int FramesRun() const { return run_; }
  int FramesDrawn() const { return drawn_; }

 private:
  WindowFrames(Application& app, std::unique_ptr<FrameScreen> own, FrameScreen* screen);

  Application& app_;
  std::unique_ptr<FrameScreen> window_;  // the desktop window's, when given one
  FrameScreen& screen_;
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

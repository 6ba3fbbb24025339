#pragma once
// Keeps a loop at a steady frame rate by sleeping, so an idle game costs almost no CPU.
#include <cstdint>

namespace sp {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60.0);

  // Sleeps until the next frame is due. Frames are scheduled on a fixed grid, so the
  // millisecond granularity of the sleep evens out; a frame that ran more than one interval
  // late restarts the grid instead of rushing through the missed frames.
  void Wait();

 private:
  uint64_t period_;    // performance-counter ticks per frame
  uint64_t next_ = 0;  // counter value at which the next frame is due; 0 before the first Wait
};

}  // namespace sp

#pragma once
// Keeps a loop at a steady frame rate by sleeping, so an idle game costs almost no CPU.
#include <cstdint>

namespace sp {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60.0);

  // Sleeps until the frame after the one that started at `frameStart` (performance-counter
  // ticks) is due. Frames are scheduled on a fixed grid, so the millisecond granularity of the
  // sleep evens out; a frame that started off the grid (late, or woken by an input after a
  // longer wait) starts a new one a whole period later (NextPacedFrame), so no two frames come
  // in a burst.
  void WaitAfter(uint64_t frameStart);
  // The same for a frame that started now.
  void Wait();

 private:
  double period_;   // seconds per frame
  double due_ = 0;  // seconds on the performance counter at which the next frame is due
};

}  // namespace sp

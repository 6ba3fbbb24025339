#include "platform/sdl/sdl_pacer.h"

#include <SDL.h>

#include "platform/render/frame_rate_rules.h"

namespace sp {

FramePacer::FramePacer(double framesPerSecond)
    : period_(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)) {}

void FramePacer::WaitAfter(uint64_t frameStart) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  due_ = NextPacedFrame(due_, static_cast<double>(frameStart) / freq, period_);
  double left = due_ - static_cast<double>(SDL_GetPerformanceCounter()) / freq;
  // Rounded down: waking up to a millisecond early is better than spinning or oversleeping.
  if (left >= 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

void FramePacer::Wait() {
  WaitAfter(SDL_GetPerformanceCounter());
}

}  // namespace sp

#include "platform/sdl/sdl_pacer.h"

#include <SDL.h>

namespace sp {

FramePacer::FramePacer(double framesPerSecond)
    : period_(static_cast<uint64_t>(static_cast<double>(SDL_GetPerformanceFrequency()) /
                                    (framesPerSecond > 0 ? framesPerSecond : 60.0))) {}

void FramePacer::Wait() {
  uint64_t now = SDL_GetPerformanceCounter();
  if (next_ == 0) next_ = now + period_;
  if (now < next_) {
    // Rounded down: waking up to a millisecond early is better than spinning or oversleeping.
    uint64_t ms = (next_ - now) * 1000 / SDL_GetPerformanceFrequency();
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    now = SDL_GetPerformanceCounter();
  }
  next_ += period_;
  if (now > next_) next_ = now + period_;
}

}  // namespace sp

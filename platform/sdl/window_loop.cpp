#include "platform/sdl/window_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/render/frame_rate_rules.h"
#include "platform/sdl/process_clock.h"
#include "platform/sdl/sdl_pacer.h"
#include "platform/sdl/window_frames.h"

namespace sp {
namespace {

// Sleeps until `deadline` (performance-counter ticks, 0: no deadline) or the next event,
// whichever comes first; the event stays queued for the next frame.
void WaitForEventUntil(uint64_t deadline) {
  if (deadline == 0) {
    SDL_WaitEvent(nullptr);
    return;
  }
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t now = SDL_GetPerformanceCounter();
  while (now < deadline) {
    // Rounded down: waking up to a millisecond early is better than oversleeping.
    int ms = static_cast<int>(std::min((deadline - now) / freq * 1000, 1e9));
    // With 0.6 ms left, ms is 0: returning here avoids spinning on zero timeouts until the
    // deadline.
    if (ms <= 0) break;
    if (SDL_WaitEventTimeout(nullptr, ms) == 1) return;
    now = SDL_GetPerformanceCounter();
  }
}

}  // namespace

int RunWindowLoop(Application& app, SdlWindow& window, const WindowLoopOptions& options) {
  Engine& engine = app.engine();
  WindowFrames frames(app, window);
  FramePacer pacer(frames.Rate());
  int rate = frames.Rate();
  bool screenMarked = options.markScreen.empty();
  int frame = 0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t begun = SDL_GetPerformanceCounter();
  std::vector<double> intervals;
  uint64_t presented = 0;
  bool pacedNext = false;  // every frame since the last present asked for the next at full rate
  for (; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
    InputSnapshot in;
    if (!window.PumpEvents(in)) break;
    uint64_t now = SDL_GetPerformanceCounter();
    FrameResult result = frames.Run(in, now / freq);
    if (result.quit) break;
    if (result.drawn && options.presentIntervals) {
      uint64_t at = SDL_GetPerformanceCounter();
      // Only what the pacer spaced: a present after a wait for a change or an input is not paced.
      if (presented && pacedNext && (presented - begun) / freq >= options.intervalsAfter)
        intervals.push_back((at - presented) / freq * 1000);
      presented = at;
    }
    if (result.first && options.markFirstFrame) {
      std::printf("first-frame %.6f\n", SecondsSinceProcessStart());
      std::fflush(stdout);
    }
    if (result.drawn && !screenMarked && engine.world.FindShown(options.markScreen)) {
      screenMarked = true;
      std::printf("screen %s %.6f\n", options.markScreen.c_str(), SecondsSinceProcessStart());
      std::fflush(stdout);
    }
    if (frames.Rate() != rate) {
      rate = frames.Rate();
      pacer = FramePacer(rate);
    }
    // Every frame waits out its period on the pacer's grid, also when an input wakes a longer
    // wait: presents never come in a burst. A longer wait ends at the next change or input.
    pacer.WaitAfter(now);
    double planned = result.secondsUntilNext;
    pacedNext = result.drawn ? planned <= 1.0 / rate : pacedNext && planned <= 1.0 / rate;
    if (planned > 1.0 / rate)
      WaitForEventUntil(std::isinf(planned) ? 0 : now + static_cast<uint64_t>(planned * freq));
  }
  if (options.frameStats)
    std::printf("frames %d drawn %d renderer %s video %s\n", frame, frames.FramesDrawn(),
                window.RendererName().c_str(), SDL_GetCurrentVideoDriver());
  if (options.presentIntervals) {
    std::sort(intervals.begin(), intervals.end());
    auto at = [&](double q) {
      return intervals.empty() ? 0 : intervals[static_cast<size_t>(q * (intervals.size() - 1))];
    };
    std::printf("present-intervals n %zu p5 %.2f p50 %.2f p99 %.2f\n", intervals.size(), at(0.05),
                at(0.5), at(0.99));
  }
  if (!options.shotPath.empty() && !window.SavePng(options.shotPath)) {
    engine.log.Warning("cannot write the screenshot " + options.shotPath);
    return 1;
  }
  return 0;
}

}  // namespace sp

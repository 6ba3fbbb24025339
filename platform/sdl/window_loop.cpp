#include "platform/sdl/window_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/frame_rate_rules.h"
#include "platform/render/graphic.h"
#include "platform/sdl/process_clock.h"
#include "platform/sdl/sdl_pacer.h"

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
    if (ms <= 0) break;
    if (SDL_WaitEventTimeout(nullptr, ms) == 1) return;
    now = SDL_GetPerformanceCounter();
  }
}

}  // namespace

bool SamePicture(const DrawList& a, const DrawList& b) {
  PictureChange c = ComparePictures(a, b);
  return c.sameLayout && c.maxMove == 0 && c.maxColour == 0;
}

int RunWindowLoop(Application& app, SdlWindow& window, const WindowLoopOptions& options) {
  Engine& engine = app.engine();
  FramePacer pacer(engine.time().targetFrameRate);
  int rate = engine.time().targetFrameRate;
  DrawList shown, next;
  DrawInputs inputs;  // what the game's Draw reads: while unchanged, the picture is too
  bool first = true, screenMarked = options.markScreen.empty();
  int drawn = 0, frame = 0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter(), shownAt = last;
  double planned = 1.0 / rate;  // the wait chosen after the last frame, in seconds
  uint64_t version = engine.world.StructureVersion();
  for (; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
    InputSnapshot in;
    if (!window.PumpEvents(in)) break;
    uint64_t now = SDL_GetPerformanceCounter();
    // Game time follows real time, also over a chosen sleep; a long stall beyond it (a dragged
    // window, a debugger) must not turn into one huge step.
    double elapsed = (now - last) / freq;
    float dt = static_cast<float>(std::min(elapsed, std::isinf(planned) ? elapsed : planned + 0.1));
    last = now;
    app.Frame(first ? 1.0f / rate : dt, in);
    if (engine.QuitRequested()) break;
    FrameFacts facts;
    facts.input = window.HadEvents() || in.pointerHeld;
    // A scene load steps once a frame: it runs at the full rate, as a new layout does.
    facts.structureChanged = engine.world.StructureVersion() != version || engine.scenes.Loading();
    version = engine.world.StructureVersion();
    bool mustDraw = first || window.NeedsRedraw();
    if (inputs.Changed(engine.world) || mustDraw) {
      app.Draw(next);
      PictureChange change = ComparePictures(shown, next);
      facts.motion = ClassifyMotion(change, (now - shownAt) / freq);
      if (mustDraw || facts.motion != PictureMotion::Still) {
        window.Draw(next);
        std::swap(shown, next);
        shownAt = now;
        ++drawn;
        if (first && options.markFirstFrame) {
          std::printf("first-frame %.6f\n", SecondsSinceProcessStart());
          std::fflush(stdout);
        }
        if (!screenMarked && engine.world.FindShown(options.markScreen)) {
          screenMarked = true;
          std::printf("screen %s %.6f\n", options.markScreen.c_str(), SecondsSinceProcessStart());
          std::fflush(stdout);
        }
        first = false;
      }
    }
    if (engine.time().targetFrameRate != rate) {
      rate = engine.time().targetFrameRate;
      pacer = FramePacer(rate);
    }
    facts.secondsUntilDue = engine.world.SecondsUntilDue();
    facts.routineEachFrame = engine.world.RoutinesWaitFrames();
    planned = SecondsUntilNextFrame(facts, 1.0 / rate);
    if (planned <= 1.0 / rate) {
      pacer.Wait();
    } else {
      WaitForEventUntil(std::isinf(planned) ? 0 : now + static_cast<uint64_t>(planned * freq));
    }
  }
  if (options.frameStats)
    std::printf("frames %d drawn %d renderer %s video %s\n", frame, drawn,
                window.RendererName().c_str(), SDL_GetCurrentVideoDriver());
  if (!options.shotPath.empty() && !window.SavePng(options.shotPath)) {
    engine.log.Warning("cannot write the screenshot " + options.shotPath);
    return 1;
  }
  return 0;
}

}  // namespace sp

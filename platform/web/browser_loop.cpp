#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/window_frames.h"
#include "platform/web/change_tracking_vfs.h"

namespace sp {
namespace {

struct Loop {
  Loop(std::unique_ptr<Application> a, std::unique_ptr<SdlWindow> w)
      : app(std::move(a)), window(std::move(w)), frames(*app, *window) {}
  std::unique_ptr<Application> app;
  std::unique_ptr<SdlWindow> window;
  WindowFrames frames;
  int mode = -1, value = -1;  // the main loop's timing, as last set
  bool paused = false;        // resting: the page's wakes call back (loop_wakes.js)
};

Loop* loop = nullptr;

void SetTiming(int mode, int value) {
  if (mode == loop->mode && value == loop->value) return;
  loop->mode = mode;
  loop->value = value;
  emscripten_set_main_loop_timing(mode, value);
}

// Browsers call back at the display's rate, usually 60 Hz; a lower game rate skips frames.
void RunAtFullRate() {
  int rate = std::max(1, loop->frames.Rate());
  SetTiming(EM_TIMING_RAF, std::max(1, (60 + rate / 2) / rate));
  if (loop->paused) {
    loop->paused = false;
    emscripten_resume_main_loop();
  }
}

void Frame() {
  Loop& l = *loop;
  InputSnapshot in;
  l.window->PumpEvents(in);  // a page never sees its window closed
  const double nowMs = emscripten_get_now();
  FrameResult result = l.frames.Run(in, nowMs / 1000);
  if (TakeFileChanges()) EM_ASM({ Module.starpawStore.save(); });
  if (result.quit) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onQuit) Module.onQuit();
    });
    return;
  }
  if (result.first)
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  if (result.secondsUntilNext <= 1.0 / l.frames.Rate()) {
    RunAtFullRate();
    return;
  }
  // Nothing to show before the next timed change or an input: no animation frames until then.
  // The timer counts from the start of this frame.
  if (!l.paused) {
    l.paused = true;
    emscripten_pause_main_loop();
  }
  double ms = std::isinf(result.secondsUntilNext)
                  ? -1
                  : std::max(0.0, result.secondsUntilNext * 1000 - (emscripten_get_now() - nowMs));
  EM_ASM({ Module.starpawWakes.rest($0); }, std::floor(ms));
}

}  // namespace

void StartBrowserLoop(std::unique_ptr<Application> app, std::unique_ptr<SdlWindow> window) {
  // Lives as long as the page: the runtime stays up after main returns.
  loop = new Loop(std::move(app), std::move(window));
  emscripten_set_main_loop(Frame, 0, 0);
  loop->mode = EM_TIMING_RAF;
  loop->value = 1;
  RunAtFullRate();
}

Application* BrowserLoopApplication() {
  return loop ? loop->app.get() : nullptr;
}

BrowserLoopCounts BrowserLoopFrameCounts() {
  return loop ? BrowserLoopCounts{loop->frames.FramesRun(), loop->frames.FramesDrawn()}
              : BrowserLoopCounts{};
}

}  // namespace sp

// Called by the page's wakes (loop_wakes.js) while the loop rests. An input is shown from the
// next display frame on; a timed change is run at once, in the timer's own task.
extern "C" EMSCRIPTEN_KEEPALIVE void sp_web_wake(int byInput) {
  if (!sp::loop || !sp::loop->paused) return;
  if (byInput)
    sp::RunAtFullRate();
  else
    sp::Frame();
}

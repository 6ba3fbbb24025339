#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/sdl/window_loop.h"
#include "platform/web/change_tracking_vfs.h"

namespace sp {
namespace {

struct Loop {
  std::unique_ptr<Application> app;
  std::unique_ptr<SdlWindow> window;
  DrawList shown, next;
  double lastMs = 0;
  bool first = true;
  int rate = 0;
};

Loop* loop = nullptr;

// Browsers call back at the display's rate, usually 60 Hz; a lower game rate skips frames.
void FollowFrameRate(int rate) {
  loop->rate = rate;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, std::max(1, (60 + rate / 2) / std::max(1, rate)));
}

void Frame() {
  Loop& l = *loop;
  Engine& engine = l.app->engine();
  InputSnapshot in;
  l.window->PumpEvents(in);  // a page never sees its window closed
  const double now = emscripten_get_now();
  // A hidden tab gets no frames; coming back must not turn into one huge step.
  float dt = l.first ? 1.0f / engine.time().targetFrameRate
                     : static_cast<float>(std::min((now - l.lastMs) / 1000.0, 0.1));
  l.lastMs = now;
  l.app->Frame(dt, in);
  if (TakeFileChanges()) EM_ASM({ Module.starpawStore.save(); });
  if (engine.QuitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onQuit) Module.onQuit();
    });
    return;
  }
  l.app->Draw(l.next);
  if (l.first || l.window->NeedsRedraw() || !SamePicture(l.next, l.shown)) {
    l.window->Draw(l.next);
    std::swap(l.shown, l.next);
    if (l.first)
      EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
      });
    l.first = false;
  }
  if (engine.time().targetFrameRate != l.rate) FollowFrameRate(engine.time().targetFrameRate);
}

}  // namespace

void StartBrowserLoop(std::unique_ptr<Application> app, std::unique_ptr<SdlWindow> window) {
  // Lives as long as the page: the runtime stays up after main returns.
  loop = new Loop;
  loop->app = std::move(app);
  loop->window = std::move(window);
  emscripten_set_main_loop(Frame, 0, 0);
  FollowFrameRate(loop->app->engine().time().targetFrameRate);
}

Application* BrowserLoopApplication() {
  return loop ? loop->app.get() : nullptr;
}

}  // namespace sp

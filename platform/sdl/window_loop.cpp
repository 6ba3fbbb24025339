#include "platform/sdl/window_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/render/graphic.h"
#include "platform/sdl/process_clock.h"
#include "platform/sdl/sdl_pacer.h"

namespace sp {

bool SamePicture(const DrawList& a, const DrawList& b) {
  if (a.clearR != b.clearR || a.clearG != b.clearG || a.clearB != b.clearB) return false;
  if (a.barR != b.barR || a.barG != b.barG || a.barB != b.barB) return false;
  if (a.vertices.size() != b.vertices.size() || a.texts.size() != b.texts.size() ||
      a.commands.size() != b.commands.size())
    return false;
  if (!a.vertices.empty() && std::memcmp(a.vertices.data(), b.vertices.data(),
                                         a.vertices.size() * sizeof(DrawVertex)) != 0)
    return false;
  for (size_t k = 0; k < a.commands.size(); ++k) {
    const DrawCommand &x = a.commands[k], &y = b.commands[k];
    if (x.kind != y.kind || x.first != y.first || x.count != y.count || x.text != y.text)
      return false;
  }
  for (size_t k = 0; k < a.texts.size(); ++k) {
    const DrawText &x = a.texts[k], &y = b.texts[k];
    if (x.text != y.text || x.x != y.x || x.y != y.y || x.pixelSize != y.pixelSize || x.r != y.r ||
        x.g != y.g || x.b != y.b || x.a != y.a || x.align != y.align || x.bold != y.bold)
      return false;
  }
  return true;
}

int RunWindowLoop(Application& app, SdlWindow& window, const WindowLoopOptions& options) {
  Engine& engine = app.engine();
  FramePacer pacer(engine.time().targetFrameRate);
  int rate = engine.time().targetFrameRate;
  DrawList shown, next;
  DrawInputs inputs;  // what the game's Draw reads: while unchanged, the picture is too
  bool first = true, screenMarked = options.markScreen.empty();
  int drawn = 0, frame = 0;
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  for (; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
    InputSnapshot in;
    if (!window.PumpEvents(in)) break;
    uint64_t now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a debugger) must not turn into one huge step.
    float dt = static_cast<float>(std::min((now - last) / freq, 0.1));
    last = now;
    app.Frame(first ? 1.0f / rate : dt, in);
    if (engine.QuitRequested()) break;
    bool mustDraw = first || window.NeedsRedraw();
    if (inputs.Changed(engine.world) || mustDraw) {
      app.Draw(next);
      if (mustDraw || !SamePicture(next, shown)) {
        window.Draw(next);
        std::swap(shown, next);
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
    pacer.Wait();
  }
  if (options.frameStats) std::printf("frames %d drawn %d\n", frame, drawn);
  if (!options.shotPath.empty() && !window.SavePng(options.shotPath)) {
    engine.log.Warning("cannot write the screenshot " + options.shotPath);
    return 1;
  }
  return 0;
}

}  // namespace sp

// starpaw in the browser: the same game as the desktop window, with its content and fonts
// preloaded into /content and /fonts, and its progress in /data, which the page keeps in
// IndexedDB.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/render/graphic.h"
#include "platform/sdl/sdl_window.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"
#include "platform/web/browser_loop.h"
#include "platform/web/change_tracking_vfs.h"
#include "scenes/open_game.h"

namespace {

sp::Engine* RunningEngine() {
  sp::Application* app = sp::BrowserLoopApplication();
  return app ? &app->engine() : nullptr;
}

}  // namespace

// Hooks for the page and its tests, called from JavaScript.
extern "C" {

// The stored value of `key` (absent: 0), or -1 before the game runs.
EMSCRIPTEN_KEEPALIVE int sp_web_store_read(const char* key) {
  sp::Engine* engine = RunningEngine();
  return engine && engine->store ? engine->store->Read(key) : -1;
}

// "X Y": the centre of the shown object `name` in reference pixels (720 x 1280, origin top-left),
// where a tap on it lands; "" when no such object is shown.
EMSCRIPTEN_KEEPALIVE const char* sp_web_shown_centre(const char* name) {
  static std::string text;
  text.clear();
  sp::Engine* engine = RunningEngine();
  const sp::Object* o = engine ? engine->world.FindShown(name) : nullptr;
  if (!o) return text.c_str();
  sp::Vec2 c = o->rectSize.x > 0 ? sp::RectOnScreen(engine->world, *o).Centre()
                                 : sp::ToScreen(engine->world, *o).p;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f %.1f", c.x, c.y);
  text = buf;
  return text.c_str();
}

// The text of the shown object `name`; "" when no such object is shown or it has no text.
EMSCRIPTEN_KEEPALIVE const char* sp_web_shown_text(const char* name) {
  sp::Engine* engine = RunningEngine();
  const sp::Object* o = engine ? engine->world.FindShown(name) : nullptr;
  const sp::Text* t = o ? o->Get<sp::Text>() : nullptr;
  return t ? t->text.c_str() : "";
}

// "RUN DRAWN": the frames the loop has run and drawn so far, for the browser figures of
// bench/run.
EMSCRIPTEN_KEEPALIVE const char* sp_web_frame_counts() {
  static char text[32];
  sp::BrowserLoopCounts counts = sp::BrowserLoopFrameCounts();
  std::snprintf(text, sizeof text, "%d %d", counts.run, counts.drawn);
  return text;
}

}  // extern "C"

int main() {
  sp::Log bootLog;
  sp::AddStderrSink(bootLog);
  if (!sp::InstallChangeTrackingVfs())
    bootLog.Warning("store: SQLite has no file system to track; progress will not be kept");

  sp::GameOptions options;
  options.contentDir = "/content";
  // The browser's reduced-motion preference: the game's switch follows it until the player
  // sets it.
  options.prefersReducedMotion =
      EM_ASM_INT({
        return typeof matchMedia == 'function' &&
                       matchMedia('(prefers-reduced-motion: reduce)').matches
                   ? 1
                   : 0;
      }) != 0;
  // The browser starts the audio only after the first tap; until then the mix is silent.
  sp::GameBackends backends = sp::GameBackends::ForPlayer("/data/progress.db");
  // Links are listed, not opened: the page cannot start the desktop's link handler.
  backends.sdk.launchLinks = false;
  auto game = sp::StartGame(options, std::move(backends));
  if (!game) return 2;
  auto window = sp::SdlWindow::CreateOrReport();
  if (!window) return 2;
  sp::StartBrowserLoop(std::move(game), std::move(window));
  return 0;
}

// starpaw-idle-probe: the game in its window, as `starpaw --level N` runs it (or as `starpaw`
// runs it, on the start screen, with --level 0), that presses one button by itself after a
// while (by default the pause button of the level) and then waits. It measures the window loop
// on screens a player reaches by a tap: the paused level (a still picture), the level select.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "frontend/progress_rules.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_loop.h"
#include "platform/ui/ui_system.h"
#include "scenes/open_game.h"

namespace sp {
namespace {

// The game, with a tap on a named object at a given frame.
class TappingGame final : public Application {
 public:
  TappingGame(Game& game, std::string target, double atSeconds)
      : game_(game), target_(std::move(target)), atSeconds_(atSeconds) {}
  Engine& engine() override { return game_.engine(); }
  // The tap goes down on the first frame at or past the time and up on the next one.
  void Frame(float dt, const InputSnapshot& in) override {
    InputSnapshot input = in;
    if (!target_.empty() && step_ < 2 && engine().time().unscaledTime >= atSeconds_) {
      Object* o = engine().world.FindShown(target_);
      if (!o && step_ == 0) std::fprintf(stderr, "no shown object %s to tap\n", target_.c_str());
      if (o) {
        Vec2 c = RectOnScreen(engine().world, *o).Centre();
        bool down = step_ == 0;
        input = {down, down, !down, {c.x, kScreenHeight - c.y}, {}};
      }
      ++step_;
    }
    game_.Frame(dt, input);
  }
  void Draw(DrawList& out) const override { game_.Draw(out); }

 private:
  Game& game_;
  std::string target_;
  double atSeconds_;
  int step_ = 0;  // 0: before the tap, 1: the pointer is down, 2: done
};

// Pushes an arrow key press (down, then up) into SDL's queue every `interval` milliseconds,
// from SDL's timer thread: the keys reach the loop as a player's would, waking its sleep.
Uint32 PressArrow(Uint32 interval, void*) {
  static const SDL_Scancode kArrows[] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT,
                                         SDL_SCANCODE_UP};
  static uint32_t count = 0, rng = 1;
  rng = rng * 1103515245u + 12345u;
  SDL_Scancode code = kArrows[(count++ + (rng >> 16) % 3) % 4];
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
  }
  return interval;
}

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  std::string store, target = "btnEnbPauseGamePlay";
  int level = 79;  // the largest of the main pack (59 tiles)
  double after = 2;
  CLI::App cli{"The game's window on a level that pauses itself, for idle measurements."};
  cli.add_option("--store", store, "Progress database file")->required();
  cli.add_option("--level", level, "Level of the main pack (0: the start screen)")
      ->check(CLI::Range(0, sp::kMainPackLevels));
  cli.add_option("--tap", target, "Object to tap (empty: none)")->capture_default_str();
  cli.add_option("--after", after, "Seconds before the tap")->check(CLI::Range(0.0, 1000.0));
  double keysEvery = 0;
  cli.add_option("--keys-every", keysEvery,
                 "After the tap time, press an arrow key every this many seconds (0: none)")
      ->check(CLI::Range(0.0, 10.0));
  CLI11_PARSE(cli, argc, argv);
  auto glProbe = sp::OpenGlProbe::Start();  // as the game does, before any thread

  sp::GameOptions options;
  options.contentDir = STARPAW_CONTENT_DIR;
  options.startLevel = level;
  sp::GameBackends backends = sp::GameBackends::ForPlayer(store);
  backends.sdk.launchLinks = false;
  auto game = sp::StartGame(options, std::move(backends));
  if (!game) return 2;
  auto window = sp::SdlWindow::CreateOrReport(glProbe.get());
  if (!window) return 2;
  sp::TappingGame app(*game, target, after);
  if (keysEvery > 0 && SDL_InitSubSystem(SDL_INIT_TIMER) == 0) {
    auto ms = [](double s) { return static_cast<Uint32>(s * 1000); };
    static Uint32 every = ms(keysEvery);
    // The first press at the tap time, then one per interval.
    SDL_AddTimer(
        ms(after),
        [](Uint32, void* every) -> Uint32 {
          Uint32 interval = *static_cast<Uint32*>(every);
          SDL_AddTimer(interval, sp::PressArrow, nullptr);
          return 0;
        },
        &every);
  }
  sp::WindowLoopOptions loop;
  loop.frameStats = true;
  // Active play's pacing: the intervals between presents once the keys come.
  loop.presentIntervals = keysEvery > 0;
  loop.intervalsAfter = after;
  return sp::RunWindowLoop(app, *window, loop);
}

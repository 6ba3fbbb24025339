// starpaw-idle-probe: the game in its window, as `starpaw --level N` runs it, that presses one
// button by itself after a while (by default the pause button of the level) and then waits. It
// measures the window loop where the picture stops changing: the paused level is still.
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
  TappingGame(Game& game, std::string target, int atFrame)
      : game_(game), target_(std::move(target)), atFrame_(atFrame) {}
  Engine& engine() override { return game_.engine(); }
  void Frame(float dt, const InputSnapshot& in) override {
    InputSnapshot input = in;
    if (frame_ == atFrame_ || frame_ == atFrame_ + 1) {
      Object* o = engine().world.FindShown(target_);
      if (!o && frame_ == atFrame_)
        std::fprintf(stderr, "no shown object %s to tap\n", target_.c_str());
      if (o) {
        Vec2 c = RectOnScreen(engine().world, *o).Centre();
        bool down = frame_ == atFrame_;
        input = {down, down, !down, {c.x, kScreenHeight - c.y}, {}};
      }
    }
    ++frame_;
    game_.Frame(dt, input);
  }
  void Draw(DrawList& out) const override { game_.Draw(out); }

 private:
  Game& game_;
  std::string target_;
  int atFrame_;
  int frame_ = 0;
};

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  std::string store, target = "btnEnbPauseGamePlay";
  int level = 73, after = 120;
  CLI::App cli{"The game's window on a level that pauses itself, for idle measurements."};
  cli.add_option("--store", store, "Progress database file")->required();
  cli.add_option("--level", level, "Level of the main pack")
      ->check(CLI::Range(1, sp::kMainPackLevels));
  cli.add_option("--tap", target, "Object to tap")->capture_default_str();
  cli.add_option("--after", after, "Frames before the tap")->check(CLI::Range(1, 100000));
  CLI11_PARSE(cli, argc, argv);

  sp::GameOptions options;
  options.contentDir = STARPAW_CONTENT_DIR;
  options.startLevel = level;
  sp::GameBackends backends = sp::GameBackends::ForPlayer(store);
  backends.sdk.launchLinks = false;
  auto game = sp::StartGame(options, std::move(backends));
  if (!game) return 2;
  auto window = sp::SdlWindow::CreateOrReport();
  if (!window) return 2;
  sp::TappingGame app(*game, target, after);
  sp::WindowLoopOptions loop;
  loop.frameStats = true;
  return sp::RunWindowLoop(app, *window, loop);
}

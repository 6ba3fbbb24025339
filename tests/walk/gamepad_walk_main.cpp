// starpaw-gamepad-walk: the whole game played headless by a seeded player who holds only a
// gamepad: the d-pad, A (Enter), and B and Start (both the back key). It must reach every screen
// and panel (the start screen, the level select and each of its pages, a level, pause, the shop,
// the gift, the win panel, the settings, the pack menu, a cat level, the daily level) and win
// level 1. The player knows the way no better than a player who has seen the level's path once:
// on a slide board it mostly follows the designed path while it has not left it, elsewhere it
// presses at random. Each goal's first visit and its longest stretch of steps without one are
// reported; a goal never reached, or left unvisited for more than --bound steps, fails the walk.
// Exits 0 when every goal held, 1 when one did not, 2 on a bad command line or content.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "board/info_point_move.h"
#include "board/player_control.h"
#include "frontend/back_key.h"
#include "frontend/manager_canvas.h"
#include "frontend/scroll_snap_rect.h"
#include "levels/board_mode.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/core/random.h"
#include "platform/headless/session_runner.h"
#include "tests/soak/played_game.h"
#include "tests/support/played_run_options.h"

#ifndef STARPAW_CONTENT_DIR
#define STARPAW_CONTENT_DIR "content"
#endif

namespace sp {
namespace {

enum Goal {
  kStartScreen,
  kLevelSelect,
  kPage1,
  kPage2,
  kPage3,
  kPage4,
  kLevel,
  kPause,
  kShop,
  kGift,
  kWin,
  kSettings,
  kPackMenu,
  kCatLevel,
  kDailyLevel,
  kLevel1Won,
  kGoals
};
constexpr const char* kGoalNames[kGoals] = {
    "start screen", "level select", "page 1",      "page 2",     "page 3", "page 4",
    "a level",      "pause",        "shop",        "gift",       "win",    "settings",
    "pack menu",    "a cat level",  "daily level", "level 1 won"};
constexpr int kPages = 4;  // the main list's pages

// The gamepad's buttons as the game receives them (platform/sdl/sdl_input.h).
constexpr const char* kDpad[] = {"up", "down", "left", "right"};
constexpr const char* kA = "enter";
constexpr const char* kBOrStart = "back";

constexpr int kFramesAfterPress = 12;  // about a fifth of a second between presses
constexpr int kFollowPathInTen = 8;    // on a slide board still on its path: the path's arrow
constexpr int kBackOnBoardInTen = 1;   // on a board off its path: B or Start (pause)
constexpr int kMenuPressWeights[] = {2, 4, 2, 3, 4, 1};  // up, down, left, right, A, B/Start

// Which goals the game shows now.
std::array<bool, kGoals> GoalsShown(Game& game) {
  const World& world = game.engine().world;
  std::array<bool, kGoals> at{};
  const Object* top = ManagerBack::Instance ? ManagerBack::Instance->TopPanel() : nullptr;
  const std::string onTop = top ? top->name : "";
  const PlaySession* session = PlaySession::Instance;
  const bool inPlay = session && session->InPlay() && onTop == "objGamePlay";
  at[kStartScreen] = onTop == "objStart";
  at[kLevelSelect] = onTop == "objLevel";
  if (at[kLevelSelect] && world.FindShown("objLevel8"))
    world.ForEachShown([&](Object& o) {
      if (auto* pages = o.Get<ScrollSnapRect>(); pages && !pages->_lerp)
        if (pages->_currentPage >= 0 && pages->_currentPage < kPages)
          at[kPage1 + pages->_currentPage] = true;
    });
  at[kCatLevel] = inPlay && world.FindShown("objCatGrid");
  at[kDailyLevel] = inPlay && session->Mode().keepsStreak;
  at[kLevel] = inPlay && !at[kCatLevel] && !at[kDailyLevel];
  at[kPause] = world.FindShown("objPauseGamePlay") != nullptr;
  at[kSettings] = world.FindShown("objPauseStartGame") != nullptr;
  at[kShop] = world.FindShown("objShopPanel") != nullptr;
  at[kGift] = world.FindShown("objGiftOpen") != nullptr;
  at[kWin] = world.FindShown("objWin") != nullptr;
  at[kPackMenu] = onTop == "objMenu";
  at[kLevel1Won] = game.engine().store->Read(std::string(kMainPackProgressKey)) >= 1;
  return at;
}

// On a slide board that has followed its designed path so far: the d-pad button of its next
// step; null off the path, at its end, or on no slide board.
const char* PathArrow() {
  const PlaySession* session = PlaySession::Instance;
  if (!session || !session->InPlay() || !session->Mode().slides || session->history.empty())
    return nullptr;
  const std::vector<Cell>& path = session->level.path;
  const size_t at = session->history.size() - 1;  // swipes made
  const Cell pet = session->Board().pet;
  if (at + 1 >= path.size() || !(path[at] == pet)) return nullptr;
  const Cell next = path[at + 1];
  if (next.i == pet.i) return next.j < pet.j ? "left" : "right";
  if (next.j == pet.j) return next.i < pet.i ? "up" : "down";
  return nullptr;
}

class GamepadWalk {
 public:
  GamepadWalk(int64_t steps, int64_t bound, uint64_t seed, std::string content, std::string dir,
              int64_t traceFrom, std::vector<std::string> known)
      : target_(steps),
        bound_(bound),
        known_(known.begin(), known.end()),
        seed_(seed),
        traceFrom_(traceFrom),
        content_(std::move(content)),
        dir_(std::move(dir)),
        random_(seed) {
    first_.fill(-1);
    last_.fill(0);
    gap_.fill(0);
  }

  int Run();

 private:
  bool RunGame();  // false when the game cannot start
  const char* NextPress(Game& game);
  void Seen(Game& game);

  const int64_t target_, bound_;
  const std::set<std::string> known_;  // goals not yet held: reported, they fail nothing
  const uint64_t seed_;
  const int64_t traceFrom_;
  const std::string content_, dir_;
  Random random_;
  int64_t steps_ = 0;
  int runs_ = 0;
  std::array<int64_t, kGoals> first_, last_, gap_;  // by Goal: first visit, last, longest gap
};

void GamepadWalk::Seen(Game& game) {
  const std::array<bool, kGoals> at = GoalsShown(game);
  for (int g = 0; g < kGoals; ++g) {
    if (!at[g]) continue;
    if (first_[g] < 0) first_[g] = steps_;
    gap_[g] = std::max(gap_[g], steps_ - last_[g]);
    last_[g] = steps_;
  }
}

const char* GamepadWalk::NextPress(Game& game) {
  const bool boardOnTop = ManagerCanvas::Instance && ManagerCanvas::Instance->PlayOnTop();
  if (boardOnTop) {
    const char* arrow = PathArrow();
    if (arrow && random_.Below(10) < kFollowPathInTen) return arrow;
    if (random_.Below(10) < kBackOnBoardInTen) return kBOrStart;
    return kDpad[random_.Below(4)];
  }
  (void)game;
  int total = 0;
  for (int w : kMenuPressWeights) total += w;
  int pick = static_cast<int>(random_.Below(static_cast<uint64_t>(total)));
  for (int k = 0; k < 6; ++k) {
    if (pick < kMenuPressWeights[k]) return k < 4 ? kDpad[k] : k == 4 ? kA : kBOrStart;
    pick -= kMenuPressWeights[k];
  }
  return kA;
}

bool GamepadWalk::RunGame() {
  ++runs_;
  std::string error;
  auto game = OpenPlayedGame(content_, dir_, seed_ + static_cast<uint64_t>(runs_), random_, &error);
  if (!game) {
    std::cerr << "error: " << error << '\n';
    return false;
  }
  game->Start();
  PlayedRunner played(*game, [&] { Seen(*game); });
  while (steps_ < target_) {
    const char* press = NextPress(*game);
    if (traceFrom_ > 0 && steps_ >= traceFrom_) {
      const Object* top = ManagerBack::Instance ? ManagerBack::Instance->TopPanel() : nullptr;
      std::cout << "gamepad walk: step " << steps_ << ": " << press << " | on top "
                << (top ? top->name : "none") << '\n';
    }
    SessionCommand key{};
    key.kind = SessionCommand::Kind::Key;
    key.name = press;
    SessionCommand wait{};
    wait.kind = SessionCommand::Kind::Frames;
    wait.number = kFramesAfterPress;
    played.runner().Run({key, wait});
    ++steps_;
    if (game->engine().QuitRequested())
      break;  // the leave dialog's Quit: the player opens it again
  }
  return true;
}

int GamepadWalk::Run() {
  while (steps_ < target_)
    if (!RunGame()) return 2;
  bool held = true;
  std::cout << "gamepad walk: seed " << seed_ << ": " << steps_ << " steps in " << runs_
            << " runs\n";
  for (int g = 0; g < kGoals; ++g) {
    // The stretch since the last visit counts too, for a goal that is not left for good.
    const int64_t gap = std::max(gap_[g], first_[g] < 0 ? steps_ : steps_ - last_[g]);
    const bool ok = first_[g] >= 0 && (g == kLevel1Won || gap <= bound_);
    const bool known = known_.contains(kGoalNames[g]);
    held = held && (ok || known);
    std::cout << "  " << (ok ? "ok   " : known ? "KNOWN " : "FAULT ") << kGoalNames[g] << ": ";
    if (first_[g] < 0)
      std::cout << "never reached\n";
    else
      std::cout << "first at step " << first_[g] << ", longest gap " << gap << " steps\n";
  }
  std::cout << "gamepad walk: seed " << seed_ << ": "
            << (held ? "every goal reached" : "a goal missed") << " (bound " << bound_
            << " steps)\n";
  return held ? 0 : 1;
}

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  sp::PlayedRunOptions options;
  options.content = STARPAW_CONTENT_DIR;
  int64_t bound = 4000;
  std::vector<std::string> known;
  sp::PlayedRunCommandLine line{
      .about =
          "Walks the whole game headless pressing only a gamepad's d-pad, A, B and Start, "
          "and checks it reaches every screen and panel within a bound.",
      .countName = "--steps",
      .countHelp = "Presses to make",
      .traceHelp = "Print each press, and the panel on top, from this step on",
      .more =
          [&](CLI::App& cli) {
            cli.add_option("--bound", bound,
                           "The most steps a goal may go unvisited (level 1 won stays won)");
            cli.add_option("--known", known,
                           "A goal (as the report names it) not yet held: reported as KNOWN, it "
                           "does not fail the walk");
          },
  };
  if (int status = sp::ReadPlayedRun(argc, argv, line, options); status >= 0) return status;
  sp::RunFolder folder("starpaw-gamepad-walk", options.keep);
  if (!folder.Made()) return 2;
  return sp::GamepadWalk(options.count, bound, options.seed, options.content, folder.path(),
                         options.traceFrom, known)
      .Run();
}

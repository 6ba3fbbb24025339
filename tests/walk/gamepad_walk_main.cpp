// starpaw-gamepad-walk: the whole game played headless by a seeded player who holds only a
// gamepad: the d-pad, A (Enter), and B and Start (both the back key). It must reach every screen
// and panel (the start screen, the level select and each of its pages, a level, pause, the shop,
// the gift, the win panel, the settings, the pack menu, a cat level, the daily level) and win
// level 1. The player heads for the goal it has seen least lately: from the screen it sees it
// picks the button that leads there (back toward the start screen, then Play, Levels, Packs or
// Daily; the page arrows; a pack, then its first level), walks the focus ring to it with the
// d-pad and presses A; on a slide board it follows the level's designed path. Two presses in ten
// (none on a path it follows to a win: it presses no undo) are at random, so it still
// explores. A player who has opened every gift begins again on a fresh store. Each goal's first
// visit and its longest stretch of steps without one are reported; a goal never reached, or left
// unvisited for more than --bound steps, fails the walk.
// Exits 0 when every goal held, 1 when one did not, 2 on a bad command line or content.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "board/info_point_move.h"
#include "board/player_control.h"
#include "frontend/back_key.h"
#include "frontend/manager_canvas.h"
#include "frontend/progress_rules.h"
#include "frontend/scroll_snap_rect.h"
#include "levels/board_mode.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/core/random.h"
#include "platform/headless/session_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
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
constexpr int32_t kLastGift = std::end(kGiftLevels)[-1];

// The gamepad's buttons as the game receives them (platform/sdl/sdl_input.h).
constexpr const char* kDpad[] = {"up", "down", "left", "right"};
constexpr const char* kA = "enter";
constexpr const char* kBOrStart = "back";

constexpr int kFramesAfterPress = 12;  // about a fifth of a second between presses
constexpr int kRandomInTen = 2;        // presses at random, so the player still explores
constexpr int kBackOnBoardInTen = 1;   // a random press on a board: B or Start (pause)
constexpr const char* kWait = "wait";  // a way that presses nothing while the screen moves
constexpr int kMostWaits = 10;         // then a stuck wait gives way to a random press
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
// step, or kWait at its end (the last slide and the win test are under way); null off the path
// or on no slide board.
const char* PathArrow() {
  const PlaySession* session = PlaySession::Instance;
  if (!session || !session->InPlay() || !session->Mode().slides || session->history.empty())
    return nullptr;
  const std::vector<Cell>& path = session->level.path;
  const size_t at = session->history.size() - 1;  // swipes made
  const Cell pet = session->Board().pet;
  if (at >= path.size() || !(path[at] == pet)) return nullptr;
  if (at + 1 == path.size()) return kWait;
  const Cell next = path[at + 1];
  if (next.i == pet.i) return next.j < pet.j ? "left" : "right";
  if (next.j == pet.j) return next.i < pet.i ? "up" : "down";
  return nullptr;
}

// What the player sees of the screen to choose a press: the panel on top, whether the board
// takes the d-pad, the level list and page shown, and the buttons the focus can reach.
struct View {
  std::string onTop;
  bool boardOnTop = false;
  bool mainList = false;  // the level select shows the main pack's list
  int page = -1;          // its page at rest; -1 while it scrolls or on another list
  bool replay = false;    // the level chosen was won before: its win opens no gift
  std::vector<FocusTarget> targets;
  int focused = -1;  // index in targets; -1: no ring
  bool Has(std::string_view name) const {
    return std::ranges::any_of(
        targets, [&](const FocusTarget& t) { return t.button->object().name == name; });
  }
};

View Look(Game& game) {
  World& world = game.engine().world;
  View v;
  const Object* top = ManagerBack::Instance ? ManagerBack::Instance->TopPanel() : nullptr;
  v.onTop = top ? top->name : "";
  v.boardOnTop = ManagerCanvas::Instance && ManagerCanvas::Instance->PlayOnTop();
  v.mainList = v.onTop == "objLevel" && world.FindShown("objLevel8");
  if (v.mainList)
    world.ForEachShown([&](Object& o) {
      if (auto* pages = o.Get<ScrollSnapRect>(); pages && !pages->_lerp)
        v.page = pages->_currentPage;
    });
  if (const PlaySession* session = PlaySession::Instance; session && session->InPlay())
    v.replay = !session->Mode().giftMeter ||
               session->Number() < game.engine().store->Read(std::string(kMainPackProgressKey));
  if (auto* ui = game.engine().Service<UiSystem>()) {
    v.targets = FocusTargets(world, ui->Layers());
    const Button* f = ui->Focused(world);
    for (int i = 0; i < static_cast<int>(v.targets.size()); ++i)
      if (v.targets[i].button == f) v.focused = i;
  }
  return v;
}

// The button that takes the player one screen toward the start screen from the panel on top;
// empty: the back key (B) does it.
std::string TowardStart(const View& v) {
  static const std::pair<const char*, const char*> kWayOut[] = {
      {"objPause", "btnBackMenuFromGamePlay"},
      {"objLevel", "btnBackLevel"},
      {"objMenu", "btnBackMenuPack"},
      {"objWin", "btnWinLevels"},
      {"objShopPanel", "btnOutShop"},
      {"objGiftOpen", "btnOkGift"},
      {"objLeave", "btnStay"},
      {"objRatting", "btnLaterRatting"}};
  for (const char* closer : {"btnCloseAd", "btnCloseLeaderboard"})
    if (v.Has(closer)) return closer;
  // The settings over the start screen close with Resume; pause over a level goes to the list.
  if (v.onTop == "objPause" && !v.Has("btnBackMenuFromGamePlay")) return "btnDisPause";
  for (const auto& [panel, button] : kWayOut)
    if (v.onTop == panel && v.Has(button)) return button;
  return "";
}

// The press that heads for `goal` from what the player sees: a button to press (reached by the
// d-pad's focus), the back key (empty), or on a board the path's next arrow.
std::string Toward(Goal goal, const View& v, const char* pathArrow) {
  if (v.boardOnTop) {  // the d-pad moves the pet or grows the cat's path here, not the focus
    const bool playing = goal == kWin || goal == kLevel1Won || (goal == kGift && !v.replay);
    return playing && pathArrow ? pathArrow : "";
  }
  if (v.targets.empty()) return kWait;  // a screen still fading in
  const bool start = v.onTop == "objStart";
  switch (goal) {
    case kShop:
      if (v.Has("btnPlusShop")) return "btnPlusShop";
      break;
    case kSettings:
      if (start) return "btnEnbPauseStartGame";
      break;
    case kPackMenu:
      if (start) return "btnPacks";
      break;
    case kDailyLevel:
      if (start) return "btnDaily";
      break;
    case kCatLevel:
      if (start) return "btnPacks";
      if (v.onTop == "objMenu") return "btnMenuPack1";
      if (v.onTop == "objLevel" && !v.mainList)
        for (const FocusTarget& t : v.targets)  // reading order: the pack's first level
          if (t.button->object().name.starts_with("Pack")) return t.button->object().name;
      break;
    case kLevelSelect:
    case kPage1:
    case kPage2:
    case kPage3:
    case kPage4:
      if (start) return "btnMenu";
      if (v.onTop == "objWin" && v.Has("btnWinLevels")) return "btnWinLevels";
      if (v.mainList && goal != kLevelSelect) {
        const int want = goal - kPage1;
        if (v.page < 0) return kWait;
        if (v.page < want) return "btnNextPage8";
        if (v.page > want) return "btnPrevPage8";
      }
      break;
    case kLevel:
    case kPause:
    case kWin:
    case kGift:
    case kLevel1Won:
      if (start) return "btnPlayNow";  // the main pack's next level not yet won
      if (v.onTop == "objWin" && v.Has("btnNext") && !(goal == kGift && v.replay)) return "btnNext";
      break;
    default:
      break;
  }
  return TowardStart(v);
}

// The d-pad press that moves the focus one step on the shortest way to `button` (the focus
// steps as UiSystem moves it), Enter when it is there; null when the button is out of reach.
const char* FocusPress(const View& v, const std::string& button) {
  int goal = -1;
  for (int i = 0; i < static_cast<int>(v.targets.size()); ++i)
    if (v.targets[i].button->object().name == button) goal = i;
  if (goal < 0) return nullptr;
  if (v.focused == goal) return kA;
  if (v.focused < 0) return "down";  // the first arrow puts the ring on the first button
  constexpr Vec2 kDirs[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // as kDpad
  const int n = static_cast<int>(v.targets.size());
  std::vector<int> firstMove(static_cast<size_t>(n), -1);
  std::vector<int> queue = {v.focused};
  firstMove[static_cast<size_t>(v.focused)] = 4;
  for (size_t q = 0; q < queue.size(); ++q) {
    const int at = queue[q];
    for (int d = 0; d < 4; ++d) {
      const int next = FocusStep(v.targets, at, kDirs[d]);
      if (next < 0 || firstMove[static_cast<size_t>(next)] >= 0) continue;
      firstMove[static_cast<size_t>(next)] =
          at == v.focused ? d : firstMove[static_cast<size_t>(at)];
      if (next == goal) return kDpad[firstMove[static_cast<size_t>(next)]];
      queue.push_back(next);
    }
  }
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
  bool RunGame();                     // false when the game cannot start
  const char* NextPress(Game& game);  // null: no press, the player waits
  Goal Heading() const;
  const char* RandomPress(bool boardOnTop);
  void Seen(Game& game);

  const int64_t target_, bound_;
  const std::set<std::string> known_;  // goals not yet held: reported, they fail nothing
  const uint64_t seed_;
  const int64_t traceFrom_;
  const std::string content_, dir_;
  Random random_;
  int64_t steps_ = 0;
  int runs_ = 0;
  int waits_ = 0;
  int players_ = 0;  // fresh stores begun  // presses in a row the player waited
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

// The goal seen least lately (never seen first); level 1 won counts until it is won.
Goal GamepadWalk::Heading() const {
  int best = -1;
  for (int g = 0; g < kGoals; ++g) {
    if (g == kLevel1Won && first_[g] >= 0) continue;
    const int64_t seen = first_[g] < 0 ? -1 : last_[g];
    if (best < 0 || seen < (first_[best] < 0 ? -1 : last_[best])) best = g;
  }
  return static_cast<Goal>(best);
}

const char* GamepadWalk::RandomPress(bool boardOnTop) {
  if (boardOnTop)
    return random_.Below(10) < kBackOnBoardInTen ? kBOrStart : kDpad[random_.Below(4)];
  int total = 0;
  for (int w : kMenuPressWeights) total += w;
  int pick = random_.Below(total);
  for (int k = 0; k < 6; ++k) {
    if (pick < kMenuPressWeights[k]) return k < 4 ? kDpad[k] : k == 4 ? kA : kBOrStart;
    pick -= kMenuPressWeights[k];
  }
  return kA;
}

const char* GamepadWalk::NextPress(Game& game) {
  const View v = Look(game);
  const Goal goal = Heading();
  const char* arrow = PathArrow();
  // A stray press on the path costs the level (the player presses no undo): a win is headed for
  // straight, the random share goes to every other press.
  const bool winning =
      v.boardOnTop && arrow && (goal == kWin || goal == kGift || goal == kLevel1Won);
  if (!winning && random_.Below(10) < kRandomInTen) return RandomPress(v.boardOnTop);
  const std::string way = Toward(goal, v, arrow);
  if (way.empty()) return kBOrStart;
  if (way == kWait) return ++waits_ <= kMostWaits ? nullptr : RandomPress(v.boardOnTop);
  waits_ = 0;
  for (const char* arrow : kDpad)
    if (way == arrow) return arrow;
  if (const char* press = FocusPress(v, way)) return press;
  return RandomPress(v.boardOnTop);
}

bool GamepadWalk::RunGame() {
  ++runs_;
  std::string error;
  // A player who has opened every gift begins again on a fresh store: the gift stays a goal.
  const std::string store = dir_ + "/player" + std::to_string(players_);
  std::filesystem::create_directories(store);
  auto game =
      OpenPlayedGame(content_, store, seed_ + static_cast<uint64_t>(runs_), random_, &error);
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
      std::cout << "gamepad walk: step " << steps_ << ": " << (press ? press : kWait)
                << " | heading for " << kGoalNames[Heading()] << " | on top "
                << (top ? top->name : "none");
      if (auto* ui = game->engine().Service<UiSystem>()) {
        Button* f = ui->Focused(game->engine().world);
        std::cout << " | focus " << (f ? f->object().name : "none");
      }
      std::cout << '\n';
    }
    SessionCommand key{};
    key.kind = SessionCommand::Kind::Key;
    key.name = press ? press : "";
    SessionCommand wait{};
    wait.kind = SessionCommand::Kind::Frames;
    wait.number = kFramesAfterPress;
    if (press)
      played.runner().Run({key, wait});
    else
      played.runner().Run({wait});
    ++steps_;
    if (game->engine().QuitRequested())
      break;  // the leave dialog's Quit: the player opens it again
    if (game->engine().store->Read(std::string(kMainPackGiftKey)) >= kLastGift) {
      ++players_;
      break;
    }
  }
  return true;
}

int GamepadWalk::Run() {
  while (steps_ < target_)
    if (!RunGame()) return 2;
  bool held = true;
  std::cout << "gamepad walk: seed " << seed_ << ": " << steps_ << " steps in " << runs_
            << " runs, " << players_ + 1 << " stores\n";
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

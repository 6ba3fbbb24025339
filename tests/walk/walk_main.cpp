// starpaw-walk: a model-based walk of the whole game, headless. A seeded random player presses
// only what a player can press (the shown, uncovered buttons, swipes, drags on the cat grid, the
// back key) over every screen and both board modes, and after every frame the navigation and
// progress invariants of tests/walk/walk_invariants.h must hold. The player closes and reopens
// the game now and then on the same store. Exits 0 when all held, 1 on a fault (with the seed,
// the step and the moves that led there), 2 on a bad command line or content.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "board/info_point_move.h"
#include "board/manager_map.h"
#include "board/player_control.h"
#include "board/swipe_rules.h"
#include "frontend/back_key.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "levels/board_mode.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/core/random.h"
#include "platform/headless/session_runner.h"
#include "platform/ui/ui_system.h"
#include "tests/soak/played_game.h"
#include "tests/soak/soak_player.h"
#include "tests/soak/store_check.h"
#include "tests/walk/walk_invariants.h"

#ifndef STARPAW_CONTENT_DIR
#define STARPAW_CONTENT_DIR "content"
#endif

namespace sp {
namespace {

constexpr size_t kMovesKept = 40;  // printed on a fault
constexpr int kCloseOneIn = 5000;  // the player closes the game after about this many moves

// The adapter: what the walk reads of the scene, the controllers and the store.
WalkView ReadView(Game& game, std::vector<std::string>* shownPanels) {
  const World& world = game.engine().world;
  Store& store = *game.engine().store;
  WalkView v;
  v.levelSelectShown = world.FindShown("objLevel") != nullptr;
  for (ListId list : {kMainList, 1, 2, 3, 4})
    if (world.FindShown("objLevel" + std::to_string(list))) v.listsShown.push_back(list);
  v.fadeShown = world.FindShown("panelFade") != nullptr;
  world.ForEachShown([&](Object& o) {
    if (!o.Get<SystemBack>()) return;
    v.topPanel = o.name;  // scene order is drawing order: the last one is on top
    if (shownPanels) shownPanels->push_back(o.name);
  });
  if (ManagerBack* back = ManagerBack::Instance; back && !back->ObjCurrent.empty())
    if (const Object* top = back->TopPanel()) v.backTop = top->name;
  v.playOnTop = v.topPanel == "objGamePlay";
  v.winShown = world.FindShown("objWin") != nullptr;
  v.giftShown = world.FindShown("objGiftOpen") != nullptr;
  v.ratingShown = world.FindShown("objRatting") != nullptr;
  if (const Object* banner = world.FindShown("objGoPerfect"))
    v.perfectBanner = banner->Get<Perfect>() && banner->Get<Perfect>()->indexKey == 1;
  if (Manager* m = Manager::Instance) {
    v.won = m->isWin;
    v.catPath = static_cast<int32_t>(m->BtnGrid.size());
  }
  if (const PlaySession* s = PlaySession::Instance; s && s->InPlay()) {
    // The main pack's level raises its progress; a cat level its pack's.
    if (s->Mode().giftMeter) v.levelPlayed = s->Number();
    if (!s->Mode().slides) v.catPack = s->level.id.pack, v.catLevel = s->Number();
  }
  if (Player_Control* pet = Player_Control::Instance) {
    v.petSliding = pet->isMoveLast;
    if (pet->info_PointMove)
      v.petI = pet->info_PointMove->index_I, v.petJ = pet->info_PointMove->index_J;
  }
  v.coins = store.Read("Hint");
  v.levelN8 = store.Read("LevelN8");
  v.topStar = store.Read("TopStar");
  v.giftN8 = store.Read("GiftN8");
  if (const PlaySession* s = PlaySession::Instance) v.slides = s->Swipes();
  v.swipesBest = store.Read(BestSwipesKey(v.levelPlayed));
  v.stuckShown = world.FindShown("objStuck") != nullptr;
  if (v.stuckShown && PlaySession::Instance)
    v.stuckWinnable = ProveStarsLeft(PlaySession::Instance->BoardInPlay(),
                                     50 * kStuckProofStates) == StarsLeft::Collectable;
  return v;
}

// The level list a clicked button chooses: the buttons that open a list, and any button inside
// a list (a level started from it returns to it). 0: the button chooses none.
// `clicked` names the button, then its parents up to the root.
ListId ListChosenBy(const std::vector<std::string>& clicked) {
  if (clicked.empty()) return 0;
  if (clicked[0] == "btnMenu" || clicked[0] == "btnPlayNow") return kMainList;
  for (ListId k = 1; k <= 4; ++k)
    if (clicked[0] == "btnMenuPack" + std::to_string(k)) return k;
  for (const std::string& name : clicked)
    for (ListId list : {kMainList, 1, 2, 3, 4})
      if (name == "objLevel" + std::to_string(list)) return list;
  return 0;
}

struct Fault {
  std::string invariant, message;
  int64_t step = 0, frame = 0, count = 0;
  int run = 0;
  std::deque<std::string> moves;
};

class Walk {
 public:
  Walk(int64_t steps, uint64_t seed, std::string content, std::string dir, int64_t traceFrom,
       bool keepGoing)
      : target_(steps),
        seed_(seed),
        traceFrom_(traceFrom),
        keepGoing_(keepGoing),
        content_(std::move(content)),
        dir_(std::move(dir)),
        player_(seed),
        random_(seed ^ 0x3a1c) {}

  int Run();

 private:
  bool RunGame();  // false on a fault that ends the walk, or when the game cannot start
  void AfterFrame(Game& game);
  void Check(const char* invariant, const std::string& message);
  bool Stopped() const { return !keepGoing_ && !faults_.empty(); }
  void Report(double seconds) const;

  const int64_t target_;
  const uint64_t seed_;
  const int64_t traceFrom_;
  const bool keepGoing_;
  const std::string content_, dir_;
  SoakPlayer player_;
  Random random_;  // the outside SDKs' outcomes and the closes

  int64_t steps_ = 0, frames_ = 0;
  bool sceneRunning_ = false;
  int runs_ = 0;
  bool startFailed_ = false;
  WalkView before_;
  ListId expectedList_ = 0;
  uint64_t clicks_ = 0;  // the presses seen so far in this run
  GiftOpenings gifts_;
  StrandWatch strand_;
  std::string fingerprint_;
  std::deque<std::string> moves_;
  std::map<std::string, Fault> faults_;  // the first of each kind, by invariant and message
  std::set<std::string> panelsOnTop_;
  std::set<ListId> listsSeen_;
  int64_t movesOn_[3] = {};  // by SoakBoard: menus, slide board, cat grid
  int32_t topLevel_ = 0, topGift_ = 0, mainWins_ = 0, catWins_ = 0;
};

void Walk::Check(const char* invariant, const std::string& message) {
  if (message.empty()) return;
  // Faults that differ only in their numbers are one fault: the first is kept, the rest counted.
  std::string kind = std::string(invariant) + '|';
  for (char c : message)
    if (!std::isdigit(static_cast<unsigned char>(c))) kind += c;
  Fault& f = faults_[kind];
  if (f.count++ > 0) return;
  f.invariant = invariant;
  f.message = message;
  f.step = steps_;
  f.frame = frames_;
  f.run = runs_;
  f.moves = moves_;
}

void Walk::AfterFrame(Game& game) {
  ++frames_;
  // A tap, a drag or a swipe that ends on the button it started on presses it.
  bool undo = false;
  if (const UiSystem* ui = game.engine().Service<UiSystem>(); ui && ui->Clicks() != clicks_) {
    clicks_ = ui->Clicks();
    if (ListId chosen = ListChosenBy(ui->LastClickedPath())) expectedList_ = chosen;
    undo = !ui->LastClickedPath().empty() && ui->LastClickedPath()[0] == "btnUndo";
  }
  std::vector<std::string> shown;
  WalkView now = ReadView(game, &shown);
  now.undoPressed = undo || game.engine().input.KeyDown(Key::Undo);
  // The panels shown at start register on their first frame, once the main scene runs.
  sceneRunning_ = sceneRunning_ || !now.backTop.empty();
  if (sceneRunning_) {
    Check("one level list", CheckLevelList(now, expectedList_));
    Check("back key", CheckBackKey(before_, now));
  }
  Check("pet input", CheckPetInput(before_, now));
  Check("no charge after a win", CheckNoChargeAfterWin(before_, now));
  Check("progress rise", CheckProgressRise(before_, now));
  Check("undo", CheckUndo(before_, now));
  Check("stuck notice", CheckStuckNotice(now));
  Check("top star", CheckTopStar(now));
  Check("gifts opened", CheckGiftsOpened(now));
  Check("gift once", gifts_.Check(before_, now));
  for (auto& f : StoreFaults(game.engine().store->All())) Check("store", f);
  if (now.won && !before_.won) ++(now.catPack ? catWins_ : mainWins_);
  panelsOnTop_.insert(now.topPanel);
  if (now.levelSelectShown && now.listsShown.size() == 1) listsSeen_.insert(now.listsShown[0]);
  topLevel_ = std::max(topLevel_, now.levelN8);
  topGift_ = std::max(topGift_, now.giftN8);
  fingerprint_ = ScreenFingerprint(now, shown);
  before_ = now;
}

bool Walk::RunGame() {
  ++runs_;
  std::string error;
  auto game = OpenPlayedGame(content_, dir_, seed_ + static_cast<uint64_t>(runs_), random_, &error);
  if (game) game->Start();
  if (!game) {
    std::cerr << "error: " << error << '\n';
    startFailed_ = true;
    return false;
  }
  SessionHooks hooks;
  hooks.frame = [&](const InputSnapshot& in) {
    game->Frame(SessionRunner::kFrame, in);
    AfterFrame(*game);
  };
  std::ostream discard(nullptr);  // the runner's echo of log lines and prints
  SessionRunner runner(game->engine(), std::move(hooks), discard);
  sceneRunning_ = false;
  expectedList_ = 0;  // a new run has used no entrance yet
  clicks_ = 0;
  strand_.Reset();
  before_ = ReadView(*game, nullptr);
  while (steps_ < target_ && !Stopped()) {
    const World& world = game->engine().world;
    SoakBoard board = !before_.playOnTop              ? SoakBoard::None
                      : world.FindShown("objCatGrid") ? SoakBoard::Cat
                                                      : SoakBoard::Slide;
    ++movesOn_[static_cast<int>(board)];
    SoakMove move = player_.Next(world, board);
    std::string described = DescribeMove(move);
    if (traceFrom_ > 0 && steps_ >= traceFrom_)
      std::cout << "walk: step " << steps_ << " (frame " << frames_ << "): " << described
                << " | on top " << before_.topPanel << ", back key " << before_.backTop << '\n';
    moves_.push_back("step " + std::to_string(steps_) + ": " + described);
    if (moves_.size() > kMovesKept) moves_.pop_front();
    runner.Run({move.command});
    ++steps_;
    Check("a working button", strand_.Check(fingerprint_));
    if (game->engine().QuitRequested()) break;
    if (random_.Below(kCloseOneIn) == 0) break;  // the player closes the game
  }
  return !Stopped();
}

int Walk::Run() {
  auto start = std::chrono::steady_clock::now();
  while (steps_ < target_ && RunGame()) {
  }
  if (startFailed_) return 2;
  Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return faults_.empty() ? 0 : 1;
}

void Walk::Report(double seconds) const {
  std::cout << "walk: seed " << seed_ << ": " << steps_ << " steps, " << frames_ << " frames, "
            << runs_ << " runs in " << seconds << " s ("
            << static_cast<int64_t>(steps_ / std::max(seconds, 1e-9)) << " steps/s)\n";
  std::cout << "walk: seed " << seed_ << ": moves on menus " << movesOn_[0] << ", on slide boards "
            << movesOn_[1] << ", on cat grids " << movesOn_[2] << '\n';
  std::cout << "walk: seed " << seed_ << ": " << mainWins_ << " main-pack wins, " << catWins_
            << " cat-grid wins, highest LevelN8 " << topLevel_ << ", highest GiftN8 " << topGift_
            << '\n';
  std::cout << "walk: seed " << seed_ << ": on top:";
  for (auto& p : panelsOnTop_) std::cout << ' ' << (p.empty() ? "(none)" : p);
  std::cout << "; lists:";
  for (ListId l : listsSeen_) std::cout << " objLevel" << l;
  std::cout << '\n';
  if (faults_.empty()) {
    std::cout << "walk: seed " << seed_ << ": no faults\n";
    return;
  }
  std::vector<const Fault*> byFrame;
  for (auto& [name, f] : faults_) byFrame.push_back(&f);
  std::sort(byFrame.begin(), byFrame.end(),
            [](const Fault* a, const Fault* b) { return a->frame < b->frame; });
  for (const Fault* fault : byFrame) {
    const Fault& f = *fault;
    const std::string& name = f.invariant;
    std::cout << "walk: seed " << seed_ << ": FAULT [" << name << "] at step " << f.step
              << " (frame " << f.frame << ", run " << f.run << ", " << f.count
              << " frames in all): " << f.message << '\n';
  }
  // The earliest fault's moves, and how to watch it again.
  const Fault* first = byFrame.front();
  std::cout << "walk: the moves before the first fault:\n";
  for (auto& m : first->moves) std::cout << "  " << m << '\n';
  std::cout << "walk: replay: starpaw-walk --seed " << seed_ << " --steps " << first->step + 1
            << " --trace-from "
            << std::max<int64_t>(1, first->step - static_cast<int64_t>(kMovesKept)) << '\n';
}

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  CLI::App cli{
      "Walks the whole game headless with a seeded random player and checks navigation and "
      "progress."};
  int64_t steps = 20000, traceFrom = 0;
  uint64_t seed = 1;
  bool keepGoing = false;
  std::string content = STARPAW_CONTENT_DIR;
  cli.add_option("--steps", steps, "Moves to make")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "Seed of the player and the game")->capture_default_str();
  cli.add_option("--content", content, "Folder of the game's content")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  cli.add_option("--trace-from", traceFrom,
                 "Print each move, and the panel on top, from this step on");
  cli.add_flag("--keep-going", keepGoing,
               "Walk on after a fault; report the first of each kind of fault");
  CLI11_PARSE(cli, argc, argv);

  namespace fs = std::filesystem;
  const std::string dir = sp::MakeRunFolder("starpaw-walk");
  if (dir.empty()) return 2;
  content = fs::absolute(content).string();
  fs::current_path(dir);  // the screenshot keys write under the working folder
  int status = sp::Walk(steps, seed, content, dir, traceFrom, keepGoing).Run();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}

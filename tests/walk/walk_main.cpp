// starpaw-walk: a model-based walk of the whole game, headless. A seeded random player presses
// only what a player can press (the shown, uncovered buttons, swipes, drags on the cat grid, the
// keys and the focus keys a gamepad's buttons arrive as, brisk runs of arrow keys) over every
// screen and every mode (the main pack, the daily level, the cat grid, and now and then a run on
// another slide pack, as --pack plays), and after every frame the navigation, progress, hint and
// coin invariants of tests/walk/walk_invariants.h must hold. The player closes and reopens the
// game now and then on the same store. Exits 0 when all held, 1 on a fault (with the seed, the
// step and the moves that led there), 2 on a bad command line or content.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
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
#include "hints/hint_display.h"
#include "levels/board_mode.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/core/random.h"
#include "platform/headless/session_runner.h"
#include "platform/ui/ui_system.h"
#include "tests/soak/played_game.h"
#include "tests/soak/soak_player.h"
#include "tests/soak/store_check.h"
#include "tests/support/played_run_options.h"
#include "tests/walk/walk_invariants.h"

#ifndef STARPAW_CONTENT_DIR
#define STARPAW_CONTENT_DIR "content"
#endif

namespace sp {
namespace {

constexpr size_t kMovesKept = 40;  // printed on a fault
constexpr int kCloseOneIn = 5000;  // the player closes the game after about this many moves
// One run in this many plays another slide pack instead of the main one, as --pack does.
constexpr int kOtherPackOneIn = 6;
constexpr const char* kOtherPack = "levels/test.json";  // under the content folder

// The modes a move can be made in, for the report.
enum class WalkMode { Menus, MainPack, Daily, OtherPack, CatGrid };
constexpr int kWalkModes = 5;
constexpr const char* kModeNames[kWalkModes] = {"menus", "main pack", "daily level", "another pack",
                                                "cat grid"};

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
  v.coinsKept = store.Test("Hint");
  if (const PlaySession* s = PlaySession::Instance)
    v.daily = s->chosen.mode->keepsStreak || (s->InPlay() && s->Mode().keepsStreak);
  for (const auto& [key, value] : store.All())
    if (IsPackKey(key)) v.packKeys[key] = value;
  v.videoShown = world.FindShown("panelRewardedVideo") != nullptr;
  const PlaySession* session = PlaySession::Instance;
  if (const Manager_Canvas* hint = Manager_Canvas::Instance;
      hint && hint->isHint && session && session->InPlay() && session->Mode().stripHint) {
    v.hintOn = true;
    v.hintIndex = hint->ArrowsFollowed();
    v.hintArrow = hint->ArrowDir(v.hintIndex);
    // The designed path of the level in play (the daily level's, another pack's or the main one).
    v.path = session->level.path;
  }
  if (const Object* title = world.FindShown("namelevelGamePlaytext"))
    if (const auto* text = title->Get<Text>()) v.title = text->text;
  if (session && session->InPlay())
    v.titleHeld =
        session->Mode().keepsStreak ? "Daily" : "Level " + std::to_string(session->Number());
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
  bool known = false;  // a fault being fixed: reported, but it neither stops nor fails the walk
  std::deque<std::string> moves;
};

class Walk {
 public:
  Walk(int64_t steps, uint64_t seed, std::string content, std::string dir, int64_t traceFrom,
       bool keepGoing, std::vector<std::string> known)
      : target_(steps),
        seed_(seed),
        traceFrom_(traceFrom),
        keepGoing_(keepGoing),
        known_(known.begin(), known.end()),
        content_(std::move(content)),
        dir_(std::move(dir)),
        player_(seed),
        random_(seed ^ 0x3a1c) {}

  int Run();

 private:
  // The mode the next move is made in.
  WalkMode ModeNow(SoakBoard board) const;
  bool RunGame();  // false on a fault that ends the walk, or when the game cannot start
  void AfterFrame(Game& game);
  void Check(const char* invariant, const std::string& message);
  bool Failed() const;  // a fault that is not a known one
  bool Stopped() const { return !keepGoing_ && Failed(); }
  void Report(double seconds) const;

  const int64_t target_;
  const uint64_t seed_;
  const int64_t traceFrom_;
  const bool keepGoing_;
  const std::set<std::string> known_;  // invariants whose faults are being fixed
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
  int64_t movesIn_[kWalkModes] = {};       // by WalkMode
  std::map<std::string, int64_t> inputs_;  // moves by kind: "tap", "swipe", "key up", ...
  bool otherPack_ = false;                 // this run plays kOtherPack
  SdkOptions sdk_;                         // this run's outside SDKs
  int32_t videoFrames_ = 0;                // frames the rewarded video has been on screen
  int32_t topLevel_ = 0, topGift_ = 0, mainWins_ = 0, dailyWins_ = 0, catWins_ = 0;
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
  f.known = known_.contains(invariant);
  f.moves = moves_;
}

bool Walk::Failed() const {
  for (auto& [kind, f] : faults_)
    if (!f.known) return true;
  return false;
}

void Walk::AfterFrame(Game& game) {
  ++frames_;
  // A tap, a drag or a swipe that ends on the button it started on presses it.
  bool undo = false, hintBought = false;
  if (const UiSystem* ui = game.engine().Service<UiSystem>(); ui && ui->Clicks() != clicks_) {
    clicks_ = ui->Clicks();
    const std::vector<std::string>& clicked = ui->LastClickedPath();
    if (ListId chosen = ListChosenBy(clicked)) expectedList_ = chosen;
    const std::string button = clicked.empty() ? "" : clicked[0];
    undo = button == "btnUndo";
    hintBought = button == "btn_Hint" || button == "btnHintCat";  // either mode's hint button
  }
  std::vector<std::string> shown;
  WalkView now = ReadView(game, &shown);
  now.undoPressed = undo || game.engine().input.KeyDown(Key::Undo);
  now.hintPressed = hintBought;
  videoFrames_ = now.videoShown ? videoFrames_ + 1 : 0;
  now.videoFrames = videoFrames_;
  now.videoPays = sdk_.reward == RewardOutcome::Finished;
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
  Check("hint strip", CheckHintStrip(now));
  Check("title", CheckTitle(now));
  Check("coins", CheckCoins(before_, now, FullVideoFrames(sdk_.videoSeconds)));
  Check("daily keeps the packs", CheckDailyKeepsPacks(before_, now));
  for (auto& f : StoreFaults(game.engine().store->All())) Check("store", f);
  if (now.won && !before_.won) ++(now.catPack ? catWins_ : now.daily ? dailyWins_ : mainWins_);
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
  otherPack_ = random_.Below(kOtherPackOneIn) == 0;
  auto game = OpenPlayedGame(content_, dir_, seed_ + static_cast<uint64_t>(runs_), random_, &error,
                             otherPack_ ? content_ + '/' + kOtherPack : "", &sdk_);
  if (game) game->Start();
  if (!game) {
    std::cerr << "error: " << error << '\n';
    startFailed_ = true;
    return false;
  }
  PlayedRunner played(*game, [&] { AfterFrame(*game); });
  sceneRunning_ = false;
  expectedList_ = 0;  // a new run has used no entrance yet
  clicks_ = 0;
  videoFrames_ = 0;
  strand_.Reset();
  before_ = ReadView(*game, nullptr);
  while (steps_ < target_ && !Stopped()) {
    const World& world = game->engine().world;
    SoakBoard board = !before_.playOnTop              ? SoakBoard::None
                      : world.FindShown("objCatGrid") ? SoakBoard::Cat
                                                      : SoakBoard::Slide;
    ++movesIn_[static_cast<int>(ModeNow(board))];
    SoakMove move = player_.Next(world, board);
    std::string described = DescribeMove(move);
    ++inputs_[!move.brisk.empty()                                ? "brisk keys"
              : !move.tapped.empty()                             ? "tap"
              : move.command.kind == SessionCommand::Kind::Key   ? "key " + move.command.name
              : move.command.kind == SessionCommand::Kind::Swipe ? "swipe"
              : move.command.kind == SessionCommand::Kind::Drag  ? "drag"
                                                                 : "pause"];
    if (traceFrom_ > 0 && steps_ >= traceFrom_)
      std::cout << "walk: step " << steps_ << " (frame " << frames_ << "): " << described
                << " | on top " << before_.topPanel << ", back key " << before_.backTop
                << ", pet at " << before_.petI << ',' << before_.petJ
                << (before_.hintOn ? ", hint at arrow " + std::to_string(before_.hintIndex + 1)
                                   : std::string())
                << '\n';
    moves_.push_back("step " + std::to_string(steps_) + ": " + described);
    if (moves_.size() > kMovesKept) moves_.pop_front();
    PlayMove(played.runner(), move);
    ++steps_;
    Check("a working button", strand_.Check(fingerprint_));
    if (game->engine().QuitRequested()) break;
    if (random_.Below(kCloseOneIn) == 0) break;  // the player closes the game
  }
  return !Stopped();
}

WalkMode Walk::ModeNow(SoakBoard board) const {
  if (board == SoakBoard::None) return WalkMode::Menus;
  if (board == SoakBoard::Cat) return WalkMode::CatGrid;
  if (before_.daily) return WalkMode::Daily;
  return otherPack_ ? WalkMode::OtherPack : WalkMode::MainPack;
}

int Walk::Run() {
  auto start = std::chrono::steady_clock::now();
  while (steps_ < target_ && RunGame()) {
  }
  if (startFailed_) return 2;
  Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return Failed() ? 1 : 0;
}

void Walk::Report(double seconds) const {
  std::cout << "walk: seed " << seed_ << ": " << steps_ << " steps, " << frames_ << " frames, "
            << runs_ << " runs in " << seconds << " s ("
            << static_cast<int64_t>(steps_ / std::max(seconds, 1e-9)) << " steps/s)\n";
  std::cout << "walk: seed " << seed_ << ": moves in";
  for (int k = 0; k < kWalkModes; ++k)
    std::cout << (k ? ", " : " ") << kModeNames[k] << ' ' << movesIn_[k];
  std::cout << "\nwalk: seed " << seed_ << ": inputs:";
  for (auto& [kind, count] : inputs_) std::cout << ' ' << kind << '=' << count;
  std::cout << '\n';
  std::cout << "walk: seed " << seed_ << ": " << mainWins_ << " slide-pack wins, " << dailyWins_
            << " daily wins, " << catWins_ << " cat-grid wins, highest LevelN8 " << topLevel_
            << ", highest GiftN8 " << topGift_ << '\n';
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
    std::cout << "walk: seed " << seed_ << ": " << (f.known ? "KNOWN" : "FAULT") << " [" << name
              << "] at step " << f.step << " (frame " << f.frame << ", run " << f.run << ", "
              << f.count << " frames in all): " << f.message << '\n';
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
  sp::PlayedRunOptions options;
  options.content = STARPAW_CONTENT_DIR;
  bool keepGoing = false;
  std::vector<std::string> known;
  sp::PlayedRunCommandLine line{
      .about =
          "Walks the whole game headless with a seeded random player and checks navigation, "
          "progress, the hint strip and the coins.",
      .countName = "--steps",
      .countHelp = "Moves to make",
      .traceHelp = "Print each move, and the panel on top, from this step on",
      .more =
          [&](CLI::App& cli) {
            cli.add_flag("--keep-going", keepGoing,
                         "Walk on after a fault; report the first of each kind of fault");
            cli.add_option("--known", known,
                           "An invariant (as the report names it) whose faults are being fixed: "
                           "reported as KNOWN, they neither stop the walk nor fail it");
          },
  };
  if (int status = sp::ReadPlayedRun(argc, argv, line, options); status >= 0) return status;
  sp::RunFolder folder("starpaw-walk", options.keep);
  if (!folder.Made()) return 2;
  return sp::Walk(options.count, options.seed, options.content, folder.path(), options.traceFrom,
                  keepGoing, known)
      .Run();
}

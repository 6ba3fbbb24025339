// starpaw-soak: the whole game, headless, driven by a seeded random player for a number of
// frames. The player quits and restarts the game now and then (and whenever the game ends itself)
// on the same store. After every frame the store must be consistent, and after every restart it
// must read back exactly what the last run left. Exits 0 when all held, 1 on the first fault
// (with the moves that led there), 2 on a bad command line or content.

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <set>

#include "platform/headless/session_runner.h"
#include "platform/store/sqlite_store.h"
#include "tests/soak/played_game.h"
#include "tests/soak/soak_player.h"
#include "tests/soak/store_check.h"
#include "tests/support/played_run_options.h"

// Present when a sanitizer is linked in: it calls back before it ends the process.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

#ifndef STARPAW_CONTENT_DIR
#define STARPAW_CONTENT_DIR "content"
#endif

namespace sp {
namespace {

// The soak's own seed: ctest's short run and tests/soak/soak-long both use it.
constexpr uint64_t kSeed = 20261223;

// The panels `print shown` would list.
bool IsShownPanel(const Object& o) {
  return (o.name.starts_with("obj") || o.name.starts_with("panel")) && o.ActiveInHierarchy();
}

class Soak {
 public:
  Soak(int64_t frames, uint64_t seed, std::string contentDir, std::string dir, int64_t traceFrom)
      : target_(frames),
        seed_(seed),
        traceFrom_(traceFrom),
        contentDir_(std::move(contentDir)),
        dir_(std::move(dir)),
        player_(seed),
        random_(seed ^ 0x5eed) {}

  int Run();
  // Where the player was when a sanitizer stopped the process.
  void ReportDeath() const;

 private:
  bool RunGame();  // false on a fault or when the game cannot start
  void AfterFrame(Game& game);
  void Fault(const std::string& what);
  void Report() const;
  void PrintLastMoves() const;

  const int64_t target_;
  const uint64_t seed_;
  const int64_t traceFrom_;  // print every move from this frame on (0: none)
  const std::string contentDir_, dir_;
  SoakPlayer player_;
  Random random_;  // the run's outside-SDK outcomes and restarts

  int64_t frames_ = 0;
  int runs_ = 0, quits_ = 0, taps_ = 0;
  std::deque<std::string> lastMoves_;
  std::map<std::string, int> tapped_;
  std::set<std::string> panels_;
  std::map<std::string, int> warnings_;
  int32_t topLevel_ = 0, topGift_ = 0, coinsLow_ = INT32_MAX, coinsHigh_ = INT32_MIN;
  StoreEntries lastStore_;
  std::string fault_;
  bool startFailed_ = false;
};

void Soak::Fault(const std::string& what) {
  if (fault_.empty())
    fault_ = "frame " + std::to_string(frames_) + " (run " + std::to_string(runs_) + "): " + what;
}

void Soak::AfterFrame(Game& game) {
  ++frames_;
  Engine& e = game.engine();
  lastStore_ = e.store->All();
  for (auto& f : StoreFaults(lastStore_)) Fault(f);
  int32_t coins = e.store->Read("Hint");
  coinsLow_ = std::min(coinsLow_, coins);
  coinsHigh_ = std::max(coinsHigh_, coins);
  topLevel_ = std::max(topLevel_, e.store->Read("LevelN8"));
  topGift_ = std::max(topGift_, e.store->Read("GiftN8"));
  if (frames_ % 32 == 0) {
    // What the screen shows, through the draw list only: drawing code is played too.
    DrawList list;
    game.Draw(list);
    e.world.ForEach([&](Object& o) {
      if (IsShownPanel(o)) panels_.insert(o.name);
    });
  }
}

bool Soak::RunGame() {
  ++runs_;
  std::string error;
  auto game =
      OpenPlayedGame(contentDir_, dir_, seed_ + static_cast<uint64_t>(runs_), random_, &error);
  if (!game) {
    std::cerr << "error: " << error << '\n';
    startFailed_ = true;
    return false;
  }
  game->engine().log.AddSink([this](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) ++warnings_[std::string(text)];
  });
  PlayedRunner played(*game, [&] { AfterFrame(*game); });
  game->Start();
  if (runs_ > 1) {
    // A restart reads back what the last run left, and start-up only adds absent keys.
    StoreEntries all = game->engine().store->All();
    std::map<std::string, int32_t> now(all.begin(), all.end());
    for (auto& [key, value] : lastStore_) {
      auto it = now.find(key);
      if (it == now.end() || it->second != value)
        Fault("after the restart " + key + " reads " +
              (it == now.end() ? "absent" : std::to_string(it->second)) + ", the last run left " +
              std::to_string(value));
    }
  }
  while (frames_ < target_ && fault_.empty()) {
    const World& world = game->engine().world;
    bool playing = world.FindShown("objGamePlay") && !world.FindShown("objWin") &&
                   !world.FindShown("objPause") && !world.FindShown("objShopPanel");
    SoakBoard board = !playing                        ? SoakBoard::None
                      : world.FindShown("objCatGrid") ? SoakBoard::Cat
                                                      : SoakBoard::Slide;
    SoakMove move = player_.Next(world, board);
    if (traceFrom_ > 0 && frames_ >= traceFrom_) {
      std::cout << "soak: frame " << frames_ << ": " << DescribeMove(move) << " |";
      world.ForEach([](Object& o) {
        if (IsShownPanel(o)) std::cout << ' ' << o.name;
      });
      std::cout << '\n';
    }
    lastMoves_.push_back(DescribeMove(move));
    if (lastMoves_.size() > 30) lastMoves_.pop_front();
    if (!move.tapped.empty()) ++taps_, ++tapped_[move.tapped];
    PlayMove(played.runner(), move);
    if (game->engine().QuitRequested()) {
      ++quits_;
      break;
    }
    if (random_.Below(3000) == 0) break;  // the player closes the game
  }
  lastStore_ = game->engine().store->All();
  return fault_.empty();
}

int Soak::Run() {
  while (frames_ < target_ && RunGame()) {
  }
  if (startFailed_) return 2;
  // The store as the next start would find it.
  Log scratch;
  StoreEntries onDisk = SqliteStore::Open(dir_ + "/progress.db", scratch)->All();
  if (onDisk != lastStore_) Fault("the store file does not hold what the last run left");
  Report();
  return fault_.empty() ? 0 : 1;
}

void Soak::PrintLastMoves() const {
  std::cout << "soak: the last moves:\n";
  for (auto& m : lastMoves_) std::cout << "  " << m << '\n';
  std::cout.flush();
}

void Soak::ReportDeath() const {
  std::cout << "soak: stopped at frame " << frames_ << " (run " << runs_ << ", seed " << seed_
            << ")\n";
  PrintLastMoves();
}

void Soak::Report() const {
  std::cout << "soak: seed " << seed_ << ", " << frames_ << " frames, " << runs_ << " runs ("
            << quits_ << " ended by the game), " << taps_ << " taps on " << tapped_.size()
            << " controls\n";
  std::cout << "soak: highest LevelN8 " << topLevel_ << ", highest GiftN8 " << topGift_
            << ", coins from " << coinsLow_ << " to " << coinsHigh_ << '\n';
  std::cout << "soak: panels shown:";
  for (auto& p : panels_) std::cout << ' ' << p;
  std::cout << "\nsoak: controls tapped:";
  for (auto& [name, count] : tapped_) std::cout << ' ' << name << '=' << count;
  std::cout << '\n';
  for (auto& [text, count] : warnings_)
    std::cout << "soak: warning x" << count << ": " << text << '\n';
  std::cout << "soak: store:";
  for (auto& [key, value] : lastStore_) std::cout << ' ' << key << '=' << value;
  std::cout << '\n';
  if (fault_.empty()) {
    std::cout << "soak: store consistent\n";
    return;
  }
  std::cout << "soak: FAULT at " << fault_ << '\n';
  PrintLastMoves();
}

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  sp::PlayedRunOptions options;
  options.seed = sp::kSeed;
  options.content = STARPAW_CONTENT_DIR;
  sp::PlayedRunCommandLine line{
      .about = "Plays the whole game headless with a seeded random player and checks the store.",
      .countName = "--frames",
      .countHelp = "Frames to play",
      .traceHelp = "Print each move, and the panels shown, from this frame on",
      .more = {},
  };
  if (int status = sp::ReadPlayedRun(argc, argv, line, options); status >= 0) return status;
  sp::RunFolder folder("starpaw-soak", options.keep);
  if (!folder.Made()) return 2;
  static sp::Soak* soak = nullptr;
  sp::Soak run(options.count, options.seed, options.content, folder.path(), options.traceFrom);
  soak = &run;
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback([] { soak->ReportDeath(); });
  return run.Run();
}

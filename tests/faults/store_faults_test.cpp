// The whole game over a store it cannot write: every refused write is a warning naming the file,
// and the player goes on playing with the values of this run. A corrupt progress file is moved
// aside and the game starts fresh.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/headless/session_runner.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_fault_makers.h"
#include "scenes/open_game.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Level 1 of the test pack played through the tutorial to its win, then on to level 2.
constexpr const char* kWinLevel1 = R"(
frames 10
tap btnPlayNow
frames 40
expect shown objGamePlay
swipe left
frames 30
swipe right
frames 30
swipe down
frames 30
swipe left
frames 30
swipe up
frames 150
expect shown objWin
expect store LevelN8 1
expect store TopStar 1
tap btnNext
frames 5
expect hidden objWin
expect text namelevelGamePlaytext Level 2
)";

// One run of the game on `store`, driven by a script; log lines are kept.
struct GameRun {
  std::unique_ptr<Game> game;
  std::vector<std::string> warnings;
  std::ostringstream out;

  explicit GameRun(const std::string& store) {
    GameOptions options;
    options.contentDir = STARPAW_CONTENT_DIR;
    options.packPath = STARPAW_CONTENT_DIR "/levels/test.json";
    options.seed = 3;
    GameBackends backends;
    backends.storePath = store;
    backends.audio = GameBackends::Audio::Silent;
    backends.sdk.launchLinks = false;
    backends.sdk.databasePath = store;
    backends.sdk.eventsPath = fs::path(store).parent_path() / "events.jsonl";
    std::string error;
    game = OpenGame(options, backends, &error);
    EXPECT_TRUE(game) << error;
    game->engine().log.AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    game->Start();
  }
  // The script's exit code: 0 when every expectation held (failures are in `out`).
  int Play(const std::string& script) {
    std::string error;
    auto commands = ParseSession(script, &error);
    EXPECT_TRUE(commands) << error;
    SessionHooks hooks;
    hooks.frame = [this](const InputSnapshot& in) { game->Frame(SessionRunner::kFrame, in); };
    SessionRunner runner(game->engine(), std::move(hooks), out);
    return runner.Run(*commands);
  }
  bool Warned(const std::string& start) const {
    for (auto& w : warnings)
      if (w.starts_with(start)) return true;
    return false;
  }
};

class StoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string root = ::testing::TempDir() + "starpaw-store-XXXXXX";
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    root_ = root;
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    dir_ = root_ + "/data";
    fs::create_directory(dir_);
    path_ = dir_ + "/progress.db";
  }
  void TearDown() override {
    chmod(dir_.c_str(), 0700);
    fs::remove_all(root_);
  }
  std::string root_, dir_, path_;
};

TEST_F(StoreFaults, FullDiskWarnsAndPlayGoesOn) {
  {
    GameRun run(path_);
    ASSERT_TRUE(run.game);
    ASSERT_EQ(run.Play("frames 5\n"), 0) << run.out.str();
    {
      DiskFull full;
      EXPECT_EQ(run.Play(kWinLevel1), 0) << run.out.str();
    }
    // SQLite's own reason follows the file's name.
    EXPECT_TRUE(run.Warned("store: could not save \"LevelN8\" = 1 to " + path_ + ": "))
        << ::testing::PrintToString(run.warnings);
    EXPECT_TRUE(run.Warned("leaderboard: " + path_ + ": "))
        << ::testing::PrintToString(run.warnings);
    for (auto& w : run.warnings) {
      if (w.starts_with("store: ")) {
        EXPECT_TRUE(w.ends_with("; keeping it in memory for this run")) << w;
      }
    }
    EXPECT_TRUE(run.Warned("events: " + dir_ + "/events.jsonl: "))
        << ::testing::PrintToString(run.warnings);
  }
  // With room again, the refused values reach the file.
  Log log;
  auto store = SqliteStore::Open(path_, log);
  EXPECT_EQ(store->Read("LevelN8"), 1);
  EXPECT_EQ(store->Read("TopStar"), 1);
}

// A disk already full when the game starts says nothing about the store: it is kept, shown, and
// the next run finds it as it was.
TEST_F(StoreFaults, FullDiskAtStartUpKeepsTheStore) {
  {
    Log log;
    auto store = SqliteStore::Open(path_, log);
    store->Write("Hint", 250);
    store->Write("LevelN8", 6);
  }
  {
    DiskFull full;
    GameRun run(path_);
    ASSERT_TRUE(run.game);
    EXPECT_EQ(run.Play("frames 5\nexpect store Hint 250\nexpect text textHint 250\n"), 0)
        << run.out.str();
    EXPECT_TRUE(run.Warned("store: cannot use " + path_ + " ("))
        << ::testing::PrintToString(run.warnings);
    EXPECT_FALSE(run.Warned("store: " + path_ + " is unusable"))
        << ::testing::PrintToString(run.warnings);
  }
  for (auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();
  Log log;
  auto store = SqliteStore::Open(path_, log);
  EXPECT_EQ(store->Read("Hint"), 250);
  EXPECT_EQ(store->Read("LevelN8"), 6);
}

// A balance near the top that earns a reward stays at the top; it never wraps to a negative.
TEST_F(StoreFaults, CoinsStopAtTheTop) {
  {
    Log log;
    SqliteStore::Open(path_, log)->Write("Hint", 2147483637);
  }
  GameRun run(path_);
  ASSERT_TRUE(run.game);
  EXPECT_EQ(run.Play(R"(
frames 30
tap btnShop
frames 60
tap btnRewardCoin
wait 6
expect text reciveTextNotAds You got 25 coins
expect store Hint 2147483647
expect text textHint 2147483647
)"),
            0)
      << run.out.str();
}

TEST_F(StoreFaults, ReadOnlyDirectoryWarnsAndPlayGoesOn) {
  chmod(dir_.c_str(), 0555);
  {
    Unprivileged user;
    if (!user.ok()) GTEST_SKIP() << "cannot take an unprivileged user";
    GameRun run(path_);
    ASSERT_TRUE(run.game);
    EXPECT_EQ(run.Play(kWinLevel1), 0) << run.out.str();
    ASSERT_FALSE(run.warnings.empty());
    const std::string& first = run.warnings.front();
    EXPECT_TRUE(
        first.starts_with("store: cannot use " + path_ + " (") &&
        first.ends_with("); progress is kept in memory and saved once the file can be written"))
        << first;
    EXPECT_TRUE(run.Warned("leaderboard: " + path_ + ": "))
        << ::testing::PrintToString(run.warnings);
    EXPECT_TRUE(run.Warned("events: " + dir_ + "/events.jsonl: "))
        << ::testing::PrintToString(run.warnings);
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(StoreFaults, CorruptProgressFileIsMovedAside) {
  const std::string garbage(4096, 'x');
  std::ofstream(path_, std::ios::binary) << garbage;
  GameRun run(path_);
  ASSERT_TRUE(run.game);
  EXPECT_EQ(
      run.Play(
          "frames 5\nexpect store Hint 150\nexpect text textHint 150\nexpect store LevelN8 0\n"),
      0)
      << run.out.str();
  ASSERT_EQ(run.warnings.size(), 1u) << ::testing::PrintToString(run.warnings);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_match(run.warnings[0], m,
                       std::regex("store: " + path_ + R"( is unusable \(.+\); moved it to ()" +
                                  path_ + R"(\.corrupt-\d{8}-\d{6}) and started a fresh store)")))
      << run.warnings[0];
  std::ifstream aside(m[1].str(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
}

}  // namespace
}  // namespace sp

// Each game event is one commit: a game killed after any write of a win, a gift win, a daily win
// or a hint purchase leaves the store as it stood before the event or as it stands after it,
// never between. The store's file is read by a connection of its own after every write that
// returns, which is what a kill at that moment leaves (that a returned write survives a kill or a
// power cut is the store's own tests').
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/manager_map.h"
#include "frontend/manager_canvas.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/store/sqlite_store.h"
#include "scenes/game.h"
#include "tests/support/game_harness.h"

#ifndef STARPAW_CONTENT_DIR
#define STARPAW_CONTENT_DIR "content"
#endif

namespace sp {
namespace {

using Values = std::map<std::string, int32_t>;

// What the file at `path` holds as committed, read by a connection of its own.
Values Committed(const std::string& path) {
  Values out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

// The game's SQLite store, with the file's committed state taken after every write.
class KillPoints final : public Store {
 public:
  KillPoints(std::unique_ptr<SqliteStore> inner, std::string path, std::vector<Values>& states)
      : inner_(std::move(inner)), path_(std::move(path)), states_(states) {}
  int32_t Read(std::string_view key) override { return inner_->Read(key); }
  void Write(std::string_view key, int32_t value) override {
    inner_->Write(key, value);
    states_.push_back(Committed(path_));
  }
  void WriteAll(std::span<const std::pair<std::string_view, int32_t>> values) override {
    inner_->WriteAll(values);
    states_.push_back(Committed(path_));
  }
  bool Test(std::string_view key) override { return inner_->Test(key); }
  void DeleteAll() override {
    inner_->DeleteAll();
    states_.push_back(Committed(path_));
  }
  void Flush() override { inner_->Flush(); }
  std::vector<std::pair<std::string, int32_t>> All() override { return inner_->All(); }

 private:
  std::unique_ptr<SqliteStore> inner_;
  std::string path_;
  std::vector<Values>& states_;
};

constexpr long long kNewYear = 1767225600;  // 2026-01-01 00:00:00 UTC: day 20454

class EventCommits : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }

  // Starts the game over `stored` on the start screen; the states recorded so far are dropped.
  void Start(const test::StoredValues& stored) {
    GameOptions options;
    options.contentDir = STARPAW_CONTENT_DIR;
    options.startEpoch = kNewYear;
    Platform platform;
    const std::string path = (folder_ / "progress.db").string();
    platform.store = [this, path](Log& log) -> std::unique_ptr<Store> {
      return std::make_unique<KillPoints>(SqliteStore::Open(path, log), path, states_);
    };
    std::string error;
    game_ = Game::Create(options, std::move(platform), &error);
    ASSERT_TRUE(game_) << error;
    game_->Start();
    for (auto& [key, value] : stored) game_->engine().store->Write(key, value);
    Run(20);
    states_.clear();
    before_ = Committed(path);
  }
  void Run(int frames) {
    for (int k = 0; k < frames; ++k) game_->Frame(test::kFrameSeconds, {});
  }
  // Plays level `level` (or the daily level, 0) to the moment it is won, in `swipes` swipes.
  void PlayAndWin(int level, int32_t swipes) {
    PlaySession& s = *PlaySession::Instance;
    if (level == 0)
      ManagerCanvas::Instance->PlayDaily();
    else
      ManagerCanvas::Instance->LoadLevel(level);
    Run(60);
    ASSERT_TRUE(s.InPlay());
    BoardStep step = s.history.back();
    step.board.swipes = swipes;
    s.Push(step);
    for (Object* t : Manager_Map::Instance->TransBtnArray) t->Child(1)->SetActive(false);
    Manager::Instance->Check_Win();
  }
  // Every state a kill could leave is the one before the event or `after`; the last is `after`.
  void ExpectBeforeOrAfter(const Values& changed) {
    Values after = before_;
    for (auto& [key, value] : changed) after[key] = value;
    ASSERT_FALSE(states_.empty());
    int mixed = 0;
    for (size_t k = 0; k < states_.size(); ++k) {
      if (states_[k] == before_ || states_[k] == after) continue;
      ++mixed;
      std::string diff;
      for (auto& [key, value] : after)
        if (states_[k][key] != value) diff += " " + key + "=" + std::to_string(states_[k][key]);
      ADD_FAILURE() << "a kill after write " << k + 1 << " of " << states_.size()
                    << " leaves a mixed state:" << diff;
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(states_.back(), after);
  }

  test::TestFolder folder_{"starpaw-commits"};
  std::vector<Values> states_;
  Values before_;
  std::unique_ptr<Game> game_;  // last: it goes before the states its store records into
};

TEST_F(EventCommits, AWinIsOneCommit) {
  Start({{"LevelN8", 2}, {"TopStar", 2}, {"HintPaid3", 1}});
  PlayAndWin(3, 7);
  Run(5 * 60);  // the banner, the score reported, the win panel
  ExpectBeforeOrAfter({{"LevelN8", 3}, {"TopStar", 3}, {"SwipesBest3", 7}, {"HintPaid3", 0}});
}

TEST_F(EventCommits, AGiftIsPaidWithTheWinThatOpensIt) {
  Start({{"LevelN8", 5}, {"TopStar", 5}, {"GiftN8", 0}, {"Hint", 150}});
  PlayAndWin(6, 9);
  Run(1);  // a game closed a frame after the win keeps the gift's coins
  EXPECT_EQ(game_->engine().store->Read("Hint"), 250);
  Run(5 * 60);  // the box opens and shows the coins
  ExpectBeforeOrAfter(
      {{"LevelN8", 6}, {"TopStar", 6}, {"GiftN8", 6}, {"Hint", 250}, {"SwipesBest6", 9}});
}

TEST_F(EventCommits, ADailyWinIsOneCommit) {
  Start({{"LevelN8", 3},
         {"TopStar", 3},
         {"DailyLastDay", 20453},
         {"DailyStreak", 2},
         {"HintPaidDaily", 20454}});
  PlayAndWin(0, 9);
  Run(5 * 60);
  ExpectBeforeOrAfter(
      {{"DailyLastDay", 20454}, {"DailyStreak", 3}, {"DailyLastZone", 0}, {"HintPaidDaily", 0}});
}

TEST_F(EventCommits, AHintPurchaseIsOneCommit) {
  Start({{"LevelN8", 2}, {"Hint", 150}});
  ManagerCanvas::Instance->LoadLevel(3);
  Run(60);
  ASSERT_TRUE(HintStrip());
  HintStrip()->Set_Enb_Hint(false);
  Run(60);
  ExpectBeforeOrAfter({{"Hint", 100}, {"HintPaid3", 1}});
}

}  // namespace
}  // namespace sp

/*
 * Checks the score table against a real database file that the progress store has made, then with
 * a path that cannot be opened, an empty path and an empty board name. Each test reports scores
 * and compares the whole list of bests. The captured log shows that normal use is silent and that
 * failures warn.
 */
#include "platform/sdk/leaderboard_table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "platform/sdk/sdk_test_support.h"
#include "platform/store/sqlite_store.h"

namespace sp {
namespace {

using Rows = std::vector<std::pair<std::string, int64_t>>;

// Reads the stored CREATE statement through a read-only connection of its own, so the check does
// not depend on the class under test. Empty when there is no such row.
std::string SchemaOf(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'leaderboard'", -1, &s,
                     nullptr);
  std::string sql;
  if (sqlite3_step(s) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return sql;
}

class Leaderboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // The progress store makes the file, as in the game.
    auto store = SqliteStore::Open(path_, log_);
    store->Write("TopStar", 44);
  }
  // Members initialise in this order: path_ is built from dir_ and capture_ from log_, so each
  // must follow the one it uses.
  sdktest::TempFolder dir_;
  std::string path_ = dir_ / "progress.db";
  Log log_;
  LogCapture capture_{log_};
};

TEST_F(Leaderboard, KeepsTheBestPerBoardBesideTheProgress) {
  {
    // The inner scope destroys this table, so the reopened one below can get its rows only from
    // the file.
    LeaderboardTable table(path_, log_);
    struct Step {
      std::string board;
      int64_t score;
      int64_t best;
    };
    // 30 must leave the 44 in place and 50 must replace it. The last name holds a quote and SQL
    // text and has to come back unchanged.
    const Step steps[] = {
        {"main", 44, 44}, {"main", 30, 44}, {"main", 50, 50}, {"it's; DROP TABLE prefs", 7, 7}};
    for (const Step& s : steps) {
      EXPECT_TRUE(table.Report(s.board, s.score));
      Rows all = table.All();
      auto row = std::find_if(all.begin(), all.end(), [&](auto& r) { return r.first == s.board; });
      ASSERT_NE(row, all.end());
      EXPECT_EQ(row->second, s.best) << s.board << " " << s.score;
    }
  }
  LeaderboardTable reopened(path_, log_);
  EXPECT_EQ(reopened.All(), (Rows{{"it's; DROP TABLE prefs", 7}, {"main", 50}}));
  EXPECT_EQ(
      SchemaOf(path_),
      "CREATE TABLE leaderboard (board TEXT PRIMARY KEY, best INTEGER NOT NULL) WITHOUT ROWID");
  // The progress store still takes the file as its own and keeps its values.
  auto store = SqliteStore::Open(path_, log_);
  EXPECT_EQ(store->Read("TopStar"), 44);
  EXPECT_TRUE(capture_.lines.empty()) << capture_.Texts()[0];
}

TEST_F(Leaderboard, WithoutAFileTheBestLastsForTheRun) {
  LeaderboardTable table(dir_ / "missing/progress.db", log_);
  EXPECT_FALSE(table.Report("main", 12));
  EXPECT_FALSE(table.Report("main", 9));
  EXPECT_EQ(table.All(), (Rows{{"main", 12}}));
  // Two failed reports give one warning. Only its start is compared, as the reason after it comes
  // from the failed open.
  ASSERT_EQ(capture_.lines.size(), 1u);
  EXPECT_EQ(capture_.lines[0].text.rfind(
                "leaderboard: " + (dir_ / "missing/progress.db") + ": cannot open: ", 0),
            0u)
      << capture_.lines[0].text;

  LeaderboardTable memory("", log_);
  // With an empty path memory is the intended place, so the report succeeds.
  EXPECT_TRUE(memory.Report("main", 3));
  EXPECT_EQ(memory.All(), (Rows{{"main", 3}}));
}

TEST_F(Leaderboard, AScoreForNoBoardIsDropped) {
  LeaderboardTable table(path_, log_);
  EXPECT_FALSE(table.Report("", 5));
  EXPECT_TRUE(table.All().empty());
  EXPECT_EQ(
      capture_.Texts(),
      (std::vector<std::string>{"leaderboard: score 5 reported to a board with no id; dropped"}));
}

}  // namespace
}  // namespace sp

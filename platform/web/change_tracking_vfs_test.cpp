/*
 * Runs SQLite over the tracking VFS on real files in a temporary directory, first through the C
 * API and then through SqliteStore. The tests alternate an operation with TakeFileChanges, which
 * also resets the flag for the next step, and reopen the file at the end to show that the data
 * reached it.
 */
#include "platform/web/change_tracking_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/sqlite_store.h"

namespace sp {
namespace {

// The first column of the first row as text, or an empty string when there is no row or the value
// is NULL. The text belongs to the statement, so it is copied before sqlite3_finalize.
std::string Query(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  std::string out;
  if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return out;
}

class TrackingVfs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The VFS stays installed for the whole process; later calls just return true.
    ASSERT_TRUE(InstallChangeTrackingVfs());
    std::string pattern = ::testing::TempDir() + "starpaw-vfs-XXXXXX";
    // mkdtemp replaces the six X's in place, so `pattern` then holds the real directory name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The flag is global: drop whatever an earlier test left set.
    TakeFileChanges();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

// Writes are seen, reads are not, and what went through the VFS reads back from the file.
TEST_F(TrackingVfs, NotesChangesAndPassesDataThrough) {
  EXPECT_STREQ(sqlite3_vfs_find(nullptr)->zName, "starpaw-tracking");
  const std::string path = dir_ + "/t.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Without shared memory SQLite stays on its rollback journal.
  EXPECT_EQ(Query(db, "PRAGMA journal_mode = WAL"), "delete");
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (42)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  EXPECT_TRUE(TakeFileChanges());
  EXPECT_FALSE(TakeFileChanges()) << "taking the changes clears them";
  EXPECT_EQ(Query(db, "SELECT v FROM t"), "42");
  EXPECT_FALSE(TakeFileChanges()) << "a read changes nothing";
  sqlite3_close(db);

  // Naming the "unix" VFS goes around the tracking one, so this reads the file as plain SQLite
  // would.
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK);
  EXPECT_EQ(Query(db, "SELECT v FROM t"), "42");
  sqlite3_close(db);
}

// The progress store as the browser build runs it: each write is a change, and survives.
TEST_F(TrackingVfs, StoreWritesAreChangesThatLast) {
  const std::string path = dir_ + "/starpaw/progress.db";
  Log log;
  std::vector<std::string> warnings;
  log.AddSink([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
  {
    auto store = SqliteStore::Open(path, log);
    ASSERT_TRUE(store->persistent());
    // Opening the store may itself write, and that must not pass for the change made by the first
    // Write.
    TakeFileChanges();
    store->Write("LevelN8", 1);
    EXPECT_TRUE(TakeFileChanges());
    store->Write("Hint", 150);
    EXPECT_TRUE(TakeFileChanges());
    store->DeleteAll();
    EXPECT_TRUE(TakeFileChanges());
    // Written after DeleteAll, so this must be the only row left. The block then destroys the
    // store before the file is opened again.
    store->Write("LevelN8", 2);
  }
  auto again = SqliteStore::Open(path, log);
  EXPECT_EQ(again->All(), (std::vector<std::pair<std::string, int32_t>>{{"LevelN8", 2}}));
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

}  // namespace
}  // namespace sp

// A process killed at any moment loses no write that returned, and leaves a sound file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/store/sqlite_store.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 50;  // keys k0..k49, written in turn

std::string KeyOf(int64_t n) {
  return std::string("k").append(std::to_string(n % kKeys));
}

// 50, or STARPAW_CRASH_ROUNDS for a longer soak; 0 after a failure naming a bad setting.
int Rounds() {
  const char* text = std::getenv("STARPAW_CRASH_ROUNDS");
  if (!text) return 50;
  char* end = nullptr;
  long rounds = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || rounds < 1 || rounds > 1000000) {
    ADD_FAILURE() << "STARPAW_CRASH_ROUNDS is not a round count from 1 to 1000000: " << text;
    return 0;
  }
  return static_cast<int>(rounds);
}

// The child: writes value n to key k(n % kKeys) for n = first, first + 1, ... and reports each n
// on `report` once its Write has returned. It runs until it is killed.
[[noreturn]] void WriteUntilKilled(const std::string& path, int64_t first, int report) {
  Log log;
  auto store = SqliteStore::Open(path, log);
  if (!store->persistent()) _exit(3);
  for (int64_t n = first;; ++n) {
    store->Write(KeyOf(n), static_cast<int32_t>(n));
    store->Flush();
    if (write(report, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST(StoreCrash, KilledWriterLosesNoReturnedWrite) {
  const int rounds = Rounds();
  if (rounds == 0) return;
  std::string pattern = ::testing::TempDir() + "starpaw-crash-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern, path = dir + "/progress.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Most kills land among the writes; some during the opening and recovery of the file.
  std::uniform_int_distribution<int> delayUs(0, 15000);

  std::map<std::string, int64_t> reported;  // the last value reported for each key
  int64_t next = 1;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(path, next, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the writer stopped by itself, status " << status;
    int64_t n, last = next - 1;
    while (read(fds[0], &n, sizeof n) == sizeof n) {
      reported[KeyOf(n)] = n;
      last = n;
    }
    close(fds[0]);
    next = last + 2;  // last + 1 may have been written without its report
  }

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
  sqlite3_finalize(stmt);

  // A writer killed while it was still creating a fresh file leaves no table yet; any write
  // that was reported must then show up as lost below.
  std::map<std::string, int64_t> stored;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
    stmt = nullptr;
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
    stored[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
        sqlite3_column_int64(stmt, 1);
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  EXPECT_FALSE(reported.empty()) << "no write was reported in " << rounds << " rounds";
  // A key may hold a later value whose report the kill cut off, never an earlier one.
  for (auto& [key, value] : reported) EXPECT_GE(stored[key], value) << key;
  for (auto& [key, value] : stored) EXPECT_LT(value, next) << key;
  for (auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path() << ": a killed writer left a file the store refused";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sp

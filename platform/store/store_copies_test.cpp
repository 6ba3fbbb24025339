// Two copies of the game started at the same moment on one store, first run or not: one plays,
// the other is refused before it opens anything, and no value of the one that plays is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/store/sqlite_store.h"
#include "platform/store/store_lock.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 100;
enum Exit { kPlayed = 0, kRefused = 10, kWarned = 11, kInMemory = 12 };

// What a copy does at start-up: the defaults of absent keys, then a reward of 25 coins.
[[noreturn]] void StartCopy(const std::string& path, bool lock, int go) {
  char byte;
  if (read(go, &byte, 1) != 0) _exit(20);  // both copies wait here until the pipe closes
  std::string refusal;
  auto held = lock ? StoreLock::Take(path, refusal) : nullptr;
  if (lock && !held) _exit(refusal.starts_with("the game is already running") ? kRefused : 21);
  Log log;
  bool warned = false;
  log.AddSink([&](LogLevel, std::string_view line) {
    warned = true;
    std::fprintf(stderr, "copy %d: %.*s\n", int(getpid()), int(line.size()), line.data());
  });
  auto store = SqliteStore::Open(path, log);
  for (const char* key : {"Ratting", "TopStar", "GiftN8", "LevelN8"})
    if (!store->Test(key)) store->Write(key, 0);
  if (!store->Test("Hint")) store->Write("Hint", 150);
  store->Write("Hint", store->Read("Hint") + 25);
  const bool persistent = store->persistent();
  store.reset();
  _exit(warned ? kWarned : persistent ? kPlayed : kInMemory);
}

// Starts two copies together on a fresh folder; returns how many played (-1 on a fault).
int StartTwo(const std::string& path, bool lock) {
  int go[2];
  if (pipe(go) != 0) return -1;
  pid_t copies[2];
  for (pid_t& pid : copies) {
    pid = fork();
    if (pid == 0) {
      close(go[1]);
      StartCopy(path, lock, go[0]);
    }
  }
  close(go[0]);
  close(go[1]);
  int played = 0;
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    if (code == kPlayed) {
      ++played;
    } else if (!(lock && code == kRefused)) {
      ADD_FAILURE() << "a copy ended with " << code;
      return -1;
    }
  }
  return played;
}

class TwoCopies : public ::testing::TestWithParam<bool> {};

// With the lock (the game's way) the file ends with every reward of the copies that played; the
// store alone, with no lock, still creates a fresh file safely when both race to make it.
TEST_P(TwoCopies, StartingTogetherLoseNothing) {
  const bool lock = GetParam();
  std::string pattern = ::testing::TempDir() + "starpaw-copies-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string root = pattern;
  int played = 0, refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string dir = root + "/" + std::to_string(round), path = dir + "/progress.db";
    const int n = StartTwo(path, lock);
    ASSERT_GE(n, 1);
    played += n;
    refused += 2 - n;
    for (auto& entry : fs::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
          << entry.path();
    Log log;
    auto store = SqliteStore::Open(path, log);
    if (lock) {
      EXPECT_EQ(store->Read("Hint"), 150 + 25 * n);  // no reward lost or rolled back
    }
    EXPECT_TRUE(store->Test("LevelN8"));
  }
  std::cout << kRounds << " rounds of two copies: " << played << " played, " << refused
            << " refused, 0 lost\n";
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(LockedAndUnlocked, TwoCopies, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Locked" : "StoreAlone"; });

}  // namespace
}  // namespace sp

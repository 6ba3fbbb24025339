// Start-up of the progress store over an in-memory store.
#include "frontend/progress.h"

#include <gtest/gtest.h>

#include "platform/store/memory_store.h"

namespace sp {
namespace {

using Pairs = std::vector<std::pair<std::string, int32_t>>;

// Kept in key order, since the tests compare it with All() as a whole and a vector's order counts.
const Pairs kFirstRun = {{"GiftN1", 0},  {"GiftN2", 0},  {"GiftN3", 0},  {"GiftN4", 0},
                         {"GiftN8", 0},  {"Hint", 150},  {"LevelN1", 0}, {"LevelN2", 0},
                         {"LevelN3", 0}, {"LevelN4", 0}, {"LevelN8", 0}, {"Ratting", 0},
                         {"TopStar", 0}};

TEST(Progress, FirstRunWritesEveryDefault) {
  MemoryStore s;
  InitProgressStore(s, {});
  EXPECT_EQ(s.All(), kFirstRun);
}

TEST(Progress, PresentKeysAreLeftAloneAndDeletedOnesRestored) {
  MemoryStore s;
  InitProgressStore(s, {});
  s.Write("Hint", 0);
  s.Write("LevelN8", 12);
  InitProgressStore(s, {});
  EXPECT_EQ(s.Read("Hint"), 0);  // a spent balance is not refilled
  EXPECT_EQ(s.Read("LevelN8"), 12);

  MemoryStore fresh;
  // Every key except Hint is present and holds 7 instead of its default 0, so a default written
  // over a present key would show.
  for (auto& [k, v] : kFirstRun)
    if (k != "Hint") fresh.Write(k, v == 0 ? 7 : v);
  InitProgressStore(fresh, {});
  EXPECT_EQ(fresh.Read("Hint"), 150);
  EXPECT_EQ(fresh.Read("LevelN8"), 7);
}

TEST(Progress, ResetWipesEverythingIncludingSwitches) {
  MemoryStore s;
  // Not one of the keys that start-up writes, so it would remain as an extra pair if the wipe
  // covered only the progress keys.
  s.Write("Music", 0);
  s.Write("LevelN8", 40);
  s.Write("Hint", 3);
  InitProgressStore(s, {true, false});
  EXPECT_EQ(s.All(), kFirstRun);  // "Music" comes back as 1 from the audio controller
}

TEST(Progress, UnlockForcesEveryLevelCompleted) {
  MemoryStore s;
  // A present key is passed over by the defaults, so reading 80 afterwards shows that the unlock
  // overwrites real progress.
  s.Write("LevelN8", 5);
  InitProgressStore(s, {false, true});
  for (const char* k : {"LevelN1", "LevelN2", "LevelN3", "LevelN4"}) EXPECT_EQ(s.Read(k), 60) << k;
  EXPECT_EQ(s.Read("LevelN8"), 80);
}

}  // namespace
}  // namespace sp

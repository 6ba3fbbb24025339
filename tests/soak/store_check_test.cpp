/*
 * Feeds small stores to the checker and compares the whole list of messages, so their wording,
 * number and order all count.
 */
#include "tests/soak/store_check.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(StoreCheck, NamesEveryBrokenRule) {
  struct Case {
    StoreEntries entries;
    std::vector<std::string> faults;
  };
  const StoreEntries firstRun = {
      {"GiftN8", 0}, {"Hint", 150}, {"LevelN8", 0}, {"Music", 1}, {"Sound", 1}};
  // The cases cover both ends of ranges, values one step outside them and both gift rules. The
  // last one lists Music first but expects LevelN2 first, since faults follow the checker's table
  // and not the entries.
  const Case cases[] = {
      {{}, {}},
      {firstRun, {}},
      {{{"Hint", 0}, {"LevelN8", 80}, {"GiftN8", 78}, {"TopStar", 80}, {"LevelN3", 60}}, {}},
      {{{"Hint", -50}}, {"Hint is -50, below 0"}},
      {{{"LevelN8", 81}, {"TopStar", -1}}, {"LevelN8 is 81, above 80", "TopStar is -1, below 0"}},
      {{{"LevelN8", -1}}, {"LevelN8 is -1, below 0"}},
      {{{"LevelN8", 20}, {"GiftN8", 7}}, {"GiftN8 is 7, not a gift level or 0"}},
      {{{"LevelN8", 20}, {"GiftN8", 22}}, {"GiftN8 is 22, above LevelN8 20"}},
      {{{"Music", 2}, {"Ratting", -1}, {"LevelN2", 61}, {"GiftN3", 6}},
       {"LevelN2 is 61, above 60", "GiftN3 is 6, above 0", "Ratting is -1, below 0",
        "Music is 2, above 1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(StoreFaults(c.entries), c.faults);
}

}  // namespace
}  // namespace sp

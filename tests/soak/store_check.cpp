/*
 * Tests a snapshot of the store against a table of ranges, then against a rule that ties the gift
 * key to the level key. Faults come out in the table's order, whatever the order of the entries,
 * with the gift fault last.
 */
#include "tests/soak/store_check.h"

#include <algorithm>
#include <array>
#include <map>

namespace sp {

namespace {

constexpr std::array<int32_t, 10> kGiftLevels = {6, 14, 22, 30, 38, 44, 52, 62, 70, 78};

struct Range {
  const char* key;
  int32_t low, high;
};

// Play never writes outside these ranges; the 60-level packs' gift keys are only created.
constexpr Range kRanges[] = {
    {"Hint", 0, INT32_MAX}, {"LevelN8", 0, 80}, {"TopStar", 0, 80}, {"LevelN1", 0, 60},
    {"LevelN2", 0, 60},     {"LevelN3", 0, 60}, {"LevelN4", 0, 60}, {"GiftN1", 0, 0},
    {"GiftN2", 0, 0},       {"GiftN3", 0, 0},   {"GiftN4", 0, 0},   {"Ratting", 0, 1},
    {"Music", 0, 1},        {"Sound", 0, 1},
};

}  // namespace

// The span views a constant that lives as long as the program, so a caller may keep it.
std::span<const int32_t> GiftLevels() { return kGiftLevels; }

std::vector<std::string> StoreFaults(const StoreEntries& entries) {
  std::map<std::string, int32_t> values(entries.begin(), entries.end());
  // A missing key reads as 0, which lies inside each range, so an empty store has no faults.
  auto value = [&](const char* key) {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
  };
  std::vector<std::string> faults;
  for (const Range& r : kRanges) {
    int32_t v = value(r.key);
    if (v < r.low) faults.push_back(std::string(r.key) + " is " + std::to_string(v) + ", below " + std::to_string(r.low));
    if (v > r.high) faults.push_back(std::string(r.key) + " is " + std::to_string(v) + ", above " + std::to_string(r.high));
  }
  // At most one fault is reported here. With LevelN8 at 20, a gift of 7 fails as no gift level and
  // 22 fails as not yet reached, while 14 passes.
  int32_t gift = value("GiftN8");
  if (gift != 0 && std::find(kGiftLevels.begin(), kGiftLevels.end(), gift) == kGiftLevels.end())
    faults.push_back("GiftN8 is " + std::to_string(gift) + ", not a gift level or 0");
  // A gift opens only on winning its level.
  else if (gift > 0 && gift > value("LevelN8"))
    faults.push_back("GiftN8 is " + std::to_string(gift) + ", above LevelN8 " + std::to_string(value("LevelN8")));
  return faults;
}

}  // namespace sp

/*
 * Decides whether a level number can be played and builds the line that says why not. The two pack
 * overloads take the level count from their own pack type and pass it to the general one.
 */
#include "levels/level_rules.h"

namespace sp {

std::optional<std::string> WhyUnplayable(int32_t level, size_t count,
                                         const std::vector<std::string>& levelFaults,
                                         std::string_view noSuchLevel) {
  // Level 0 would pass the count test, so it is refused here before level - 1 is used as an index.
  if (level < 1 || static_cast<size_t>(level) > count) return std::string(noSuchLevel);
  const size_t k = static_cast<size_t>(level - 1);
  if (k < levelFaults.size() && !levelFaults[k].empty()) return levelFaults[k];
  return std::nullopt;
}

std::string NoSuchLevelLine(std::string_view file, int32_t level, size_t count) {
  return std::string(file) + ": level " + std::to_string(level) + ": no such level (the pack has " +
         std::to_string(count) + ")";
}

std::optional<std::string> WhyUnplayable(const SlidePack& pack, std::string_view file,
                                         int32_t level) {
  const size_t count = pack.data.list_Design_Map.size();
  return WhyUnplayable(level, count, pack.levelFaults, NoSuchLevelLine(file, level, count));
}

std::optional<std::string> WhyUnplayable(const CatPack& pack, std::string_view file,
                                         int32_t level) {
  const size_t count = pack.levels.size();
  return WhyUnplayable(level, count, pack.levelFaults, NoSuchLevelLine(file, level, count));
}

int32_t CatListLevel(int32_t pack, int32_t level) {
  // Without the upper bound on level, pack 1 level 61 would land on pack 2's first level.
  if (pack < 1 || pack > kCatPacks || level < 1 || level > kCatPackLevels) return 0;
  return (pack - 1) * kCatPackLevels + level;
}

}  // namespace sp

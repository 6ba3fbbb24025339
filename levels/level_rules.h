#pragma once
// Which levels a pack lets the player start, and the shape of the packs: the main pack of the
// slide mode and the four 60-level packs of the cat grid, which share one list of levels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/pack_loader.h"

namespace sp {

// The main pack's levels, 1..kMainPackLevels; kMainPackProgressKey counts completed ones, one star
// each.
constexpr int32_t kMainPackLevels = 80;
// The level-1 tutorial's pointing hand shows one step per swipe of level 1's path, this many.
constexpr int32_t kTutorialSteps = 4;
constexpr int32_t kCatPacks = 4;
constexpr int32_t kCatPackLevels = 60;

// Why level `level` (1-based) of a pack cannot be played, or nothing when it can. The pack holds
// `count` levels; a level outside 1..count gives `noSuchLevel`. Otherwise the reason is the
// loader's line for the level in `levelFaults` ("" for a sound level; a list shorter than the pack
// leaves the levels past its end sound).
std::optional<std::string> WhyUnplayable(int32_t level, size_t count,
                                         const std::vector<std::string>& levelFaults,
                                         std::string_view noSuchLevel);

// The line for a level a pack file does not hold: "main.json: level 81: no such level (the pack
// has 80)".
std::string NoSuchLevelLine(std::string_view file, int32_t level, size_t count);

// The same for level `level` of a pack loaded from `file`; a missing level gets NoSuchLevelLine.
std::optional<std::string> WhyUnplayable(const SlidePack& pack, std::string_view file,
                                         int32_t level);
std::optional<std::string> WhyUnplayable(const CatPack& pack, std::string_view file, int32_t level);

// Level `level` of cat pack `pack` in the cat grid's one list of levels (1-based): pack 2 level 1
// is level 61. 0, which no list holds, when the pack is not 1..4 or the level not 1..60.
int32_t CatListLevel(int32_t pack, int32_t level);

}  // namespace sp

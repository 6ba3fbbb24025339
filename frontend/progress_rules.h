#pragma once
// The main pack's progress rules over plain values: which level Play now starts, a level button's
// look, the gift levels and the gift meter, and when the rating prompt is due. `completed` is the
// stored kMainPackProgressKey, the highest level completed; the front end reads the store and calls
// these.
#include <cstdint>
#include <optional>
#include <string>

#include "levels/level_rules.h"  // kMainPackLevels

namespace sp {

// Levels whose first completion opens a gift, in ascending order.
constexpr int32_t kGiftLevels[] = {6, 14, 22, 30, 38, 44, 52, 62, 70, 78};
// Levels whose locked button carries a gift badge: a fixed list of its own, not kGiftLevels.
constexpr int32_t kGiftBadgeLevels[] = {6, 14, 22, 30, 38, 46, 54, 62, 70, 78};
// The level select's star counter for a list of `levels` levels with `completed` of them done:
// its text, or nothing while fewer than two are done (a new player sees no counter).
std::optional<std::string> StarCounterText(int32_t completed, int32_t levels);

// Star counts at whose win the mid-game rating prompt is offered, until the player accepts it.
constexpr int32_t kRatingPromptStars[] = {15, 50};

// Play now: the level after the highest completed one, or the last level once all are done.
int32_t PlayNowLevel(int32_t completed);

// A level button's look. A locked button keeps the look the scene gives it; nothing relocks.
enum class ButtonLook { kLocked, kNext, kCompleted };
// The look of level `level` (1-based) of a pack of `levels` levels with `completed` of them done.
// Progress outside 0..levels (a hand-edited store) shows as nothing or everything completed.
ButtonLook LevelButtonLook(int32_t level, int32_t completed, int32_t levels);
bool HasGiftBadge(int32_t level);

bool IsGiftLevel(int32_t level);
// Whether winning `level` opens its gift, with `opened` the stored kMainPackGiftKey, the highest
// gift level whose gift has been opened.
bool GiftDue(int32_t level, int32_t opened);
// An opened gift pays this many coins.
constexpr int32_t kGiftCoins = 100;

// The gift meter's fraction 0..1 toward the next gift level. It restarts at 0 when a gift level
// is completed and stays at 0 after the last one, with nothing left to fill toward.
float GiftFraction(int32_t completed);
// Whether a gift level lies ahead, so the win panel has a meter to show: not once the last
// gift level is completed.
bool GiftAhead(int32_t completed);
// The meter as a percentage with one decimal: the fraction x 1000, rounded half to even, / 10.
float GiftPercent(int32_t completed);
// The meter's text: the percentage in its shortest decimal form and "%" ("0%", "12.5%").
std::string GiftPercentText(float percent);

// Whether the mid-game rating prompt follows a win that leaves `stars` completed levels, with
// `rated` the stored kRatedKey (1 once the player has accepted the prompt).
bool RatingPromptDue(int32_t stars, int32_t rated);

}  // namespace sp

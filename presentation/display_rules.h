#pragma once
// The player's two display switches, "Reduced motion" and "Clear cues" (their store keys in
// levels/store_keys.h), and what reduced motion makes of the game's decorations. Only decorations
// change: the game's delays, slide speeds and animation events keep their times.
#include <array>
#include <cstdint>
#include <optional>

namespace sp {

// Reduced motion follows the system's preference until the player sets the switch.
bool ReducedMotionOn(std::optional<int32_t> stored, bool systemPrefersReduced);
bool ClearCuesOn(std::optional<int32_t> stored);
// The value a press of a switch stores: the opposite of what it shows.
int32_t SwitchPressed(bool shownOn);

// What an animation track changes.
enum class TrackKind { Motion, Opacity, Shown };  // Motion: position, scale or rotation
enum class TrackPlay {
  AsMade,
  HoldFirst,  // stands at its first key for the whole clip
  HoldLast,   // stands at its last key for the whole clip
};
// How a decoration's track plays. At full motion, as made. With motion reduced a looping
// decoration (breathing, bobbing, pulsing, wiggling, twinkling) stands at its first pose, which
// is its rest; a one-off (a panel's entrance or exit, a pet's hop) takes its end place at once,
// while its fades and shown steps keep their times.
TrackPlay DecorationTrackPlay(bool reduced, bool loop, TrackKind kind);

// The answer on the control when a press or a swipe is refused (a locked level, a swipe against
// the hint): a short sideways shake with a small swell, or with motion reduced a flash of the
// same length and no movement. It only decorates: nothing waits for it.
inline constexpr float kNudgeSeconds = 0.3f;
inline constexpr float kNudgeReach = 10;    // canvas units either side of the rest place
inline constexpr float kNudgeSwell = 1.1f;  // the scale held while it shakes
struct NudgeKey {
  float t;
  float dx;     // from the rest place
  float scale;  // times the rest scale
};
// The shake's keys, by time: from rest, back to rest at kNudgeSeconds.
std::array<NudgeKey, 7> NudgeShake();

}  // namespace sp

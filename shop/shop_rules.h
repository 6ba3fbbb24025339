#pragma once
// The shop's rules over plain values: coin arithmetic, what a hint costs, and the rewarded-video
// button's cooldown. The hint buyers and the shop controller (ManagerShop) hold the state and call
// these.
#include <cstdint>
#include <string>

namespace sp {

// The balance after adding `change` (negative to spend), held within the stored 32-bit range:
// a balance near the top that earns a reward stays at the top instead of wrapping.
int32_t AddCoins(int32_t balance, int32_t change);

// A new player's coins.
constexpr int32_t kStartingCoins = 150;

// A hint costs this many coins in either board mode.
constexpr int32_t kHintPrice = 50;
// Whether `balance` coins pay for a hint; with fewer the shop opens instead.
bool CanBuyHint(int32_t balance);

// A video watched to the end pays this many coins.
constexpr int32_t kRewardCoins = 25;

// The video button's cooldown, as ManagerShop holds it.
struct VideoCooldown {
  bool down_Time_Video = false;  // running
  float time_Count_Video = 0;    // game time elapsed in it, seconds
  float fill = 0;                // the overlay's fill: the part of the cooldown still to run
  friend bool operator==(const VideoCooldown&, const VideoCooldown&) = default;
};

// The cooldown a fully watched video starts: running, nothing elapsed, the button covered.
VideoCooldown StartVideoCooldown();
// One frame of `dt` seconds of game time on a cooldown of `length` seconds: the fill falls
// linearly from 1 to 0, and at the end the cooldown stops with its count and fill at 0. A
// cooldown that is not running is left as it is.
VideoCooldown StepVideoCooldown(VideoCooldown c, float dt, float length);
// Whether the video button takes a press with the overlay at `fill`: once at most 0.01 is left,
// slightly before the cooldown formally ends.
bool VideoButtonReady(float fill);
// The video button's label: the coins it pays, or while it cools down the whole seconds left,
// rounded up ("15 s" .. "1 s").
std::string VideoButtonLabel(bool coolingDown, float elapsed, float length);

}  // namespace sp

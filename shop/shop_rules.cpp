/*
 * Works out the shop's results from arguments alone: a caller passes its cooldown in and stores
 * the copy that comes back.
 */
#include "shop/shop_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sp {

int32_t AddCoins(int32_t balance, int32_t change) {
  // Summed in 64 bits, since INT32_MAX + 25 would overflow before the clamp saw it.
  const int64_t sum = int64_t{balance} + change;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool CanBuyHint(int32_t balance) {
  return balance >= kHintPrice;
}

VideoCooldown StartVideoCooldown() {
  return {true, 0, 1};
}

VideoCooldown StepVideoCooldown(VideoCooldown c, float dt, float length) {
  if (!c.down_Time_Video) return c;
  c.time_Count_Video += dt;
  // Goes negative on an overshoot (37.5 of 15 gives -1.5), which the reset below replaces with 0.
  c.fill = (length - c.time_Count_Video) / length;
  if (c.time_Count_Video >= length) c = {false, 0, 0};
  return c;
}

bool VideoButtonReady(float fill) {
  return fill <= 0.01f;
}

std::string VideoButtonLabel(bool coolingDown, float elapsed, float length) {
  if (!coolingDown) return "+" + std::to_string(kRewardCoins);
  // A running cooldown has time left, so rounding up never shows "0 s".
  return std::to_string(static_cast<int>(std::ceil(length - elapsed))) + " s";
}

}  // namespace sp

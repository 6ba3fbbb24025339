#pragma once
// Coin arithmetic over plain values.
#include <cstdint>

namespace sp {

// The balance after adding `change` (negative to spend), held within the stored 32-bit range:
// a balance near the top that earns a reward stays at the top instead of wrapping.
int32_t AddCoins(int32_t balance, int32_t change);

}  // namespace sp

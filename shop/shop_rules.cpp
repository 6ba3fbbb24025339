#include "shop/shop_rules.h"

#include <algorithm>
#include <limits>

namespace sp {

int32_t AddCoins(int32_t balance, int32_t change) {
  const int64_t sum = int64_t{balance} + change;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace sp

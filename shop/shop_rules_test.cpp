#include "shop/shop_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace sp {
namespace {

TEST(AddCoins, SaturatesAtBothEnds) {
  struct Case {
    int32_t balance, change, want;
  };
  const Case cases[] = {
      {150, 25, 175},
      {150, -50, 100},
      {0, 100, 100},
      {INT32_MAX - 25, 25, INT32_MAX},  // exactly at the top
      {INT32_MAX - 10, 25, INT32_MAX},
      {INT32_MAX, 100, INT32_MAX},
      {INT32_MAX, -50, INT32_MAX - 50},
      {INT32_MIN + 10, -50, INT32_MIN},  // a stored value another tool wrote
      {INT32_MIN, 25, INT32_MIN + 25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AddCoins(c.balance, c.change), c.want) << c.balance << " + " << c.change;
}

}  // namespace
}  // namespace sp

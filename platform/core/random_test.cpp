/*
 * Pins the random generator to exact numbers, then checks its ranges. The pinned tests compare
 * raw, integer, float and shuffled draws from fixed seeds with stored values; the others check
 * bounds, empty ranges and reseeding. A change in how many values a draw takes, or in their order,
 * breaks the pins and the replay of old seeds.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace sp {
namespace {

// Pinned draws: a seed must draw the same values with every compiler and standard library.
TEST(Random, DrawsThePublishedSplitMix64Sequence) {
  Random r(1234567);
  EXPECT_EQ(r.Next(), 6457827717110365317ull);
  EXPECT_EQ(r.Next(), 3203168211198807973ull);
  EXPECT_EQ(r.Next(), 9817491932198370423ull);
}

// Seed 1 first gives 10451216379200822465: modulo 100 that is 65, and modulo 7 it is 2, so
// Between(-3, 3) returns -3 + 2 = -1.
TEST(Random, IntegerAndFloatDrawsArePinned) {
  Random a(1);
  std::vector<int> percent;
  for (int k = 0; k < 8; ++k) percent.push_back(a.Range(0, 100));
  EXPECT_EQ(percent, (std::vector<int>{65, 19, 90, 35, 61, 48, 45, 33}));

  Random b(1);
  std::vector<int> between;
  for (int k = 0; k < 8; ++k) between.push_back(b.Between(-3, 3));
  EXPECT_EQ(between, (std::vector<int>{-1, -3, -2, -3, 2, -1, -3, 0}));

  // Hex literals state the floats bit for bit, so a rounding difference in the last place fails.
  Random c(7);
  EXPECT_EQ(c.Range(2.0f, 5.0f), 0x1.95b1d2p+1f);
  EXPECT_EQ(c.Range(2.0f, 5.0f), 0x1.06725ap+1f);
  EXPECT_EQ(c.Range(2.0f, 5.0f), 0x1.2cf23p+2f);

  Random d(3);
  std::vector<int> items(8);
  std::iota(items.begin(), items.end(), 0);
  d.Shuffle(items);
  EXPECT_EQ(items, (std::vector<int>{7, 0, 1, 4, 2, 6, 3, 5}));
}

TEST(Random, RangesStayInsideAndEmptyRangesGiveTheirStart) {
  Random r(99);
  bool sawLow = false, sawHigh = false;
  for (int k = 0; k < 20000; ++k) {
    const int i = r.Range(-2, 3);
    ASSERT_GE(i, -2);
    ASSERT_LT(i, 3);
    sawLow |= i == -2, sawHigh |= i == 2;
    const float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LT(f, 1.0f);
    // A range a float barely spans still never gives its end.
    ASSERT_LT(r.Range(1.0f, 1.0000001f), 1.0000001f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.Between(4, 3), 4);
  EXPECT_EQ(r.Below(0), 0);
  // The width here is 2^32 - 1, too large for an int, so Range must subtract and add in 64 bits.
  EXPECT_LT(r.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, SeedRestartsTheSequence) {
  Random r(42);
  const uint64_t first = r.Next();
  r.Next();
  r.Seed(42);
  EXPECT_EQ(r.Next(), first);
}

}  // namespace
}  // namespace sp

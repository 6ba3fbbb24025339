/*
 * Checks ShortestChars against the standard library's std::to_chars, character for character, on
 * chosen values and on random bit patterns, each as float and as double. It therefore needs a
 * library that has those overloads. The last test covers the refusal of a short buffer.
 */
#include "platform/web/shortest_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace sp {
namespace {

template <class T>
std::string Ours(T v) {
  // Ample: a long case such as -1.7976931348623157e+308 takes 24 characters.
  char buf[64];
  std::errc ec;
  char* end = ShortestChars(buf, buf + sizeof buf, v, ec);
  EXPECT_EQ(ec, std::errc{});
  return std::string(buf, end);
}

template <class T>
std::string Library(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

TEST(ShortestChars, MatchesTheLibraryOnChosenValues) {
  for (double v :
       {0.0, -0.0, 1.0, -0.5, 2.0, 16.7, 100.0, 1e5, 123456.0, 1e21, 1.5e-7, 0.001, 63879513600.5,
        1.0 / 3, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(Ours(v), Library(v)) << v;
    EXPECT_EQ(Ours(static_cast<float>(v)), Library(static_cast<float>(v))) << v;
  }
}

// Every float bit pattern would take minutes; a seeded sample covers all exponents.
TEST(ShortestChars, MatchesTheLibraryOnRandomValues) {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 random(7);
  for (int k = 0; k < 20000; ++k) {
    uint64_t bits = random();
    float f;
    // One draw serves both types: its low 32 bits as a float, all 64 as a double.
    auto low = static_cast<uint32_t>(bits);
    std::memcpy(&f, &low, sizeof f);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isnan(f)) {
      ASSERT_EQ(Ours(f), Library(f)) << low;
    }
    if (!std::isnan(d)) {
      ASSERT_EQ(Ours(d), Library(d)) << bits;
    }
  }
}

TEST(ShortestChars, RefusesATooSmallBuffer) {
  char buf[3];
  std::errc ec{};
  // "16.75" needs five characters and the buffer has three, so the end of the buffer comes back
  // with the error.
  EXPECT_EQ(ShortestChars(buf, buf + sizeof buf, 16.75f, ec), buf + sizeof buf);
  EXPECT_EQ(ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace sp

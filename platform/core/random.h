#pragma once
// The one seeded generator of the game and its tools. The standard engines are portable but the
// standard distributions are not, so the same seed would draw differently with libstdc++ (the
// desktop) and libc++ (the browser); every draw here is made from the integer bits alone, so a
// seed replays a session, or remakes a pack, the same everywhere.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace sp {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : state_(seed) {}
  void Seed(uint64_t seed) { state_ = seed; }

  // SplitMix64.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); 0 when n <= 0.
  int Below(int n) { return n > 0 ? int(Draw(uint64_t(n))) : 0; }
  // Uniform in [lo, hi]; lo when the range is empty.
  int Between(int lo, int hi) { return hi < lo ? lo : Range(lo, hi + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

  // Uniform in [min, max); returns min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return int(int64_t(min) + int64_t(Draw(uint64_t(int64_t(max) - int64_t(min)))));
  }
  // Uniform over [min, max) in steps of (max - min) / 2^24 (a float's precision).
  float Range(float min, float max) {
    if (!(max > min)) return min;
    const float unit = float(Next() >> 40) * 0x1p-24f;  // [0, 1), exact
    // Two statements, so that no compiler fuses them into one multiply-add on some platforms.
    const float offset = (max - min) * unit;
    const float v = min + offset;
    return v < max ? v : min;  // rounding can reach max
  }

  // Fisher-Yates, from the back.
  template <class Container>
  void Shuffle(Container& items) {
    for (size_t k = items.size(); k > 1; --k) {
      using std::swap;
      swap(items[k - 1], items[size_t(Draw(uint64_t(k)))]);
    }
  }

 private:
  // Uniform in [0, n), n > 0; rejection keeps it exact.
  uint64_t Draw(uint64_t n) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t v;
    do v = Next();
    while (v >= limit);
    return v % n;
  }

  uint64_t state_;
};

}  // namespace sp

#pragma once
// A small seeded generator whose draws are the same on every platform and library (the standard
// distributions are not), so a seed always remakes the same pack.
#include <cstdint>

namespace sp {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  // SplitMix64.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n), n > 0; rejection keeps it exact.
  int Below(int n) {
    uint64_t limit = UINT64_MAX - UINT64_MAX % uint64_t(n);
    uint64_t v;
    do v = Next();
    while (v >= limit);
    return int(v % uint64_t(n));
  }
  // Uniform in [lo, hi].
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

}  // namespace sp

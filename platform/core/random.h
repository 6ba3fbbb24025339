#pragma once
// Seedable uniform integers in a half-open range, so sessions replay exactly.
#include <cstdint>
#include <random>

namespace sp {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Uniform in [min, max); returns min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }
  float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace sp

#include "solvers/numbering_rules.h"

namespace sp {

namespace {

// The Dir of each numbering code, in the numbering's order.
constexpr Dir kDirOfNumbering[] = {kUp, kDown, kRight, kLeft};

}  // namespace

Dir DirOfNumbering(NumberingDir n) {
  return kDirOfNumbering[n - kNumberUp];
}

NumberingDir NumberingOfDir(Dir d) {
  int32_t k = 0;
  while (k < 3 && kDirOfNumbering[k] != d) ++k;
  return NumberingDir(kNumberUp + k);
}

}  // namespace sp

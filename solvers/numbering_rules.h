#pragma once
// The slide solver's numbering walks the four directions in its own order, right before left,
// and its records (Gan_2) carry those codes; play codes them as Dir. The two map here only.
#include <cstdint>

#include "board/slide_rules.h"

namespace sp {

// Direction codes of the numbering.
enum NumberingDir : int32_t { kNumberUp = 1, kNumberDown = 2, kNumberRight = 3, kNumberLeft = 4 };

// Each takes only the four codes of its own coding.
Dir DirOfNumbering(NumberingDir n);
NumberingDir NumberingOfDir(Dir d);

}  // namespace sp

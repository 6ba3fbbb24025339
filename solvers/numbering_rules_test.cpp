#include "solvers/numbering_rules.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(NumberingDir, MapsToDirAndBack) {
  struct Case {
    NumberingDir numbering;
    Dir dir;
  };
  // Up and down share their codes; right and left swap theirs.
  const Case cases[] = {
      {kNumberUp, kUp},
      {kNumberDown, kDown},
      {kNumberRight, kRight},
      {kNumberLeft, kLeft},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirOfNumbering(c.numbering), c.dir) << int32_t(c.numbering);
    EXPECT_EQ(NumberingOfDir(c.dir), c.numbering) << int32_t(c.dir);
  }
  EXPECT_EQ(int32_t(kNumberRight), int32_t(kLeft));
  EXPECT_EQ(int32_t(kNumberLeft), int32_t(kRight));
}

}  // namespace
}  // namespace sp

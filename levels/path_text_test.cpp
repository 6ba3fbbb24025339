#include "levels/path_text.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(ParsePathText, Table) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> cells;
  };
  const Case cases[] = {
      {"3-10-11-", std::vector<int>{3, 10, 11}},
      {"3-10-11", std::vector<int>{3, 10}},  // the trailing number has no "-"
      {"0-1-8-", std::vector<int>{0, 1, 8}},
      {"", std::vector<int>{}},
      {"7", std::vector<int>{}},
      {"007-", std::vector<int>{7}},
      {"3-x-", std::nullopt},
      {"3-10-1a", std::nullopt},  // a bad character fails even after the last "-"
      {"3 -4-", std::nullopt},
      {"3--4-", std::nullopt},  // empty number
      {"-3-", std::nullopt},
      {"99999999999-", std::nullopt},  // past int32
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParsePathText(c.text), c.cells) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace sp

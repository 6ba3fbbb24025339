#pragma once
// Path text of a cat-grid level: cell numbers in decimal, each followed by "-" ("3-10-11-").
#include <optional>
#include <string_view>
#include <vector>

namespace sp {

// The cell numbers of `text`. Digits after the last "-" are not part of the list, so "3-10-11"
// gives 3 and 10. Nothing when a character is neither a digit nor "-", a number is empty or
// does not fit an int32.
std::optional<std::vector<int>> ParsePathText(std::string_view text);

}  // namespace sp

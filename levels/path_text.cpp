/*
 * Checks the whole text for stray characters first, then cuts it at each "-" and converts the
 * digits before it.
 */
#include "levels/path_text.h"

#include <charconv>

namespace sp {

std::optional<std::vector<int>> ParsePathText(std::string_view text) {
  for (char c : text) {
    if (c != '-' && (c < '0' || c > '9')) return std::nullopt;
  }
  std::vector<int> cells;
  size_t from = 0;
  for (size_t dash = text.find('-'); dash != std::string_view::npos;
       from = dash + 1, dash = text.find('-', from)) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + from, text.data() + dash, value);
    // An empty slice fails here: "3--4-" gives 3, then nothing to convert.
    if (ec != std::errc() || end != text.data() + dash) return std::nullopt;
    cells.push_back(value);
  }
  return cells;
}

}  // namespace sp

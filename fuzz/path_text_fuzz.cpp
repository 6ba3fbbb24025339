// Path text: whatever parses writes back as "n-" per cell and parses to the same cells; only
// digits and "-" ever parse.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "levels/path_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sp::fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto cells = sp::ParsePathText(text);
  if (!cells) return 0;
  Require(text.find_first_not_of("0123456789-") == std::string_view::npos,
          "a text with other characters than digits and - parsed");
  std::string written;
  for (int c : *cells) {
    Require(c >= 0, "a parsed cell number is negative");
    written += std::to_string(c) + "-";
  }
  Require(sp::ParsePathText(written) == cells,
          "written back, the cells parse differently: " + written);
  return 0;
}

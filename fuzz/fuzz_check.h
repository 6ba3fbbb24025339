#pragma once
// What every fuzz target asserts: a broken promise prints one line and aborts, so libFuzzer
// keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace sp::fuzz {

inline void Require(bool ok, std::string_view what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// A refused input is reported as one line that starts with `prefix` (the file's name).
inline void RequireErrorLine(const std::string& error, std::string_view prefix) {
  Require(error.starts_with(prefix),
          "the error line does not start with " + std::string(prefix) + ": " + error);
  Require(error.size() > prefix.size(), "the error line says nothing after its prefix");
  Require(error.find('\n') == std::string::npos, "the error is more than one line: " + error);
}

}  // namespace sp::fuzz

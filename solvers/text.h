#pragma once
// Small text helpers for the solvers' rejection lines.
#include <charconv>
#include <string>

namespace sp {

// Shortest text that reads back as the same float: 0.5, -8.5, 1e+30.
inline std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

inline std::string PointText(float x, float y) {
  return "(" + FloatText(x) + ", " + FloatText(y) + ")";
}

inline std::string CellText(int i, int j) {
  return "[" + std::to_string(i) + ", " + std::to_string(j) + "]";
}

}  // namespace sp

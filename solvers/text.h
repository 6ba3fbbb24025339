#pragma once
// Text building for log lines and messages: Cat("BB", 3, "/", 7) is "BB3/7".
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace sp {

namespace text_detail {

inline void Put(std::string& s, std::string_view v) {
  s.append(v);
}
inline void Put(std::string& s, char c) {
  s.push_back(c);
}
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
         !std::is_same_v<T, char>) void Put(std::string& s, T v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

}  // namespace text_detail

template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string s;
  (text_detail::Put(s, parts), ...);
  return s;
}

// Shortest text that reads back as the same float: 0.5, -8.5, 1e+30.
inline std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

inline std::string PointText(float x, float y) {
  return Cat("(", FloatText(x), ", ", FloatText(y), ")");
}

inline std::string CellText(int i, int j) {
  return Cat("[", i, ", ", j, "]");
}

}  // namespace sp

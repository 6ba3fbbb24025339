#pragma once
// The shortest decimal text of a float or double that reads back as the same value, fixed or
// scientific, whichever is shorter (fixed on a tie): what std::to_chars(first, last, value)
// writes. The browser build's libc++ lacks those overloads (platform/web/include/charconv).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace sp {

// Writes into [first, last); on success returns the end and leaves `ec` clear, else returns
// `last` with errc::value_too_large.
template <class T>
char* ShortestChars(char* first, char* last, T value, std::errc& ec) {
  std::string text;
  if (std::signbit(value)) text = "-";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    // The fewest significant digits that read back as `value`, correctly rounded.
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char sci[40];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(std::fabs(value)));
      T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(sci, nullptr))
                                          : static_cast<T>(std::strtod(sci, nullptr));
      if (back == std::fabs(value)) break;
    }
    // sci is "d.ddde±XX": split it into its digits and exponent.
    std::string d;
    const char* p = sci;
    for (; *p != 'e'; ++p)
      if (*p != '.') d += *p;
    const int exp = std::atoi(p + 1);
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    const int n = static_cast<int>(d.size());

    std::string scientific = d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + "e" +
                             (exp < 0 ? "-" : "+") + (std::abs(exp) < 10 ? "0" : "") +
                             std::to_string(std::abs(exp));
    std::string fixed;
    if (exp >= n - 1) {
      // As long as the zeros it replaces, the exact integer is the closer text.
      char whole[320];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
      fixed = whole;
    } else if (exp >= 0)
      fixed = d.substr(0, exp + 1) + "." + d.substr(exp + 1);
    else
      fixed = "0." + std::string(-exp - 1, '0') + d;
    text += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (text.size() > static_cast<size_t>(last - first)) {
    ec = std::errc::value_too_large;
    return last;
  }
  ec = std::errc{};
  for (char c : text) *first++ = c;
  return first;
}

}  // namespace sp

/*
 * Turns the text of a start time into a time_t and sets the process's time zone. Text with no zone
 * is read in the zone in force at that moment, so SetLocalZone must run before ParseStartTime for
 * its zone to count; text with Z or an offset does not depend on it. Both explain a refusal
 * through `why`, which may be null.
 */
#include "platform/headless/start_time.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace sp {

namespace {

// The digits at `text[at, at + width)` as a number, or -1.
int Digits(std::string_view text, size_t at, size_t width) {
  // Thanks to this bound ParseStartTime can read all its fields before it has checked the text's
  // length.
  if (at + width > text.size()) return -1;
  int v = 0;
  auto r = std::from_chars(text.data() + at, text.data() + at + width, v);
  return r.ec == std::errc() && r.ptr == text.data() + at + width ? v : -1;
}

constexpr int kSecondsPerMinute = 60, kSecondsPerHour = 3600;

}  // namespace

std::optional<std::time_t> ParseStartTime(std::string_view text, std::string* why) {
  auto fail = [&](const std::string& what) {
    if (why) *why = std::string(text) + ": " + what;
    return std::nullopt;
  };
  // YYYY-MM-DDTHH:MM:SS, then nothing, Z or +HH:MM / -HH:MM.
  constexpr size_t kLocalChars = 19, kOffsetChars = 6;
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  // The length comes first so that the indexed characters exist. A day up to 31 passes in any
  // month here; the calendar is checked after the conversion.
  if (text.size() < kLocalChars || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':' || year < 1970 || month < 1 || month > 12 || day < 1 ||
      day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return fail("not a time of the form 2026-01-01T23:59:00 (and Z or +HH:MM for an instant)");
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  const std::string_view zone = text.substr(kLocalChars);
  if (zone.empty()) {
    // Asks mktime to work out for itself whether daylight saving time applies.
    tm.tm_isdst = -1;
    const std::tm asked = tm;
    const std::time_t t = std::mktime(&tm);
    // mktime moves an impossible time to a real one instead of failing, so a changed field betrays
    // it: 30 February comes back as a day in March.
    if (t == -1 || tm.tm_mday != asked.tm_mday || tm.tm_hour != asked.tm_hour ||
        tm.tm_min != asked.tm_min)
      return fail("no such local time in this zone");
    return t;
  }
  int offset = 0;
  if (zone != "Z") {
    const int oh = Digits(zone, 1, 2), om = Digits(zone, 4, 2);
    if (zone.size() != kOffsetChars || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
        oh < 0 || oh > 23 || om < 0 || om > 59)
      return fail("the offset is not Z, +HH:MM or -HH:MM");
    // "+09:00" gives 32400 and "-03:00" gives -10800.
    offset = (zone[0] == '-' ? -1 : 1) * (oh * kSecondsPerHour + om * kSecondsPerMinute);
  }
  const std::tm asked = tm;
  const std::time_t t = timegm(&tm);
  if (t == -1 || tm.tm_mday != asked.tm_mday) return fail("no such date");
  // A clock ahead of UTC shows a later time for the same instant, so the offset is taken away:
  // 09:00+09:00 is 00:00Z.
  return t - offset;
}

bool SetLocalZone(const std::string& zone, std::string* why) {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("TZDIR");
  const fs::path database = dir && *dir ? dir : "/usr/share/zoneinfo";
  // A POSIX rule: a name of 3 or more letters (or <...>) and then the offset's sign or digit.
  size_t name = 0;
  if (!zone.empty() && zone[0] == '<') {
    name = zone.find('>');
    // An unclosed '<' ends as 0, which means no rule.
    name = name == std::string::npos ? 0 : name + 1;
  } else {
    while (name < zone.size() && std::isalpha(static_cast<unsigned char>(zone[name]))) ++name;
    if (name < 3) name = 0;
  }
  const bool rule = name > 0 && name < zone.size() &&
                    (zone[name] == '+' || zone[name] == '-' ||
                     std::isdigit(static_cast<unsigned char>(zone[name])));
  std::error_code ec;
  // Joining an absolute path would discard `database`, and ".." could lead out of it, so both are
  // ruled out before the lookup. Passing `ec` keeps a failed lookup from throwing.
  const bool named = !zone.empty() && zone[0] != '/' && zone.find("..") == std::string::npos &&
                     fs::is_regular_file(database / zone, ec);
  if (!rule && !named) {
    if (why) *why = zone + ": not a time zone (a name such as Europe/Paris, or a POSIX rule)";
    return false;
  }
  // Reached only once the zone is accepted, so a refusal leaves TZ as it was.
  setenv("TZ", zone.c_str(), 1);
  tzset();
  return true;
}

}  // namespace sp

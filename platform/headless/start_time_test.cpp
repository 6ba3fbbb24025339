/*
 * Checks start times and zone names against the time zone database of the machine, so zones such
 * as Asia/Tokyo have to be installed. InZone holds TZ for one scope and its destructor puts the
 * former value back, which keeps the tests and the turns of a loop apart. Refusals are compared
 * with their full message.
 */
#include "platform/headless/start_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sp {
namespace {

// The zone of the process for one test, given back after it.
class InZone {
 public:
  explicit InZone(const char* zone) {
    // Copied into a string, since the pointer from getenv may not outlive the setenv that follows.
    if (const char* was = std::getenv("TZ")) was_ = was;
    std::string why;
    ok = SetLocalZone(zone, &why);
  }
  ~InZone() {
    if (was_) {
      setenv("TZ", was_->c_str(), 1);
    } else {
      // An unset TZ is not the same as an empty one to the C library, so it is removed again.
      unsetenv("TZ");
    }
    tzset();
  }
  bool ok = false;

 private:
  std::optional<std::string> was_;
};

constexpr std::time_t kNewYear = 1767225600;  // 2026-01-01T00:00:00Z

TEST(StartTime, InstantsAndLocalTimes) {
  // 86340 is 23 hours and 59 minutes in seconds. The POSIX rule is 3 hours behind UTC, but 2 in
  // its daylight time, which covers January, so its midnight is 02:00Z.
  struct Case {
    const char* zone;
    const char* text;
    std::time_t instant;
  } cases[] = {
      {"UTC", "2026-01-01T00:00:00", kNewYear},
      {"UTC", "2026-01-01T23:59:00", kNewYear + 86340},
      {"Asia/Tokyo", "2026-01-01T09:00:00", kNewYear},
      {"Asia/Tokyo", "2026-01-01T00:00:00Z", kNewYear},
      {"UTC", "2026-01-01T09:00:00+09:00", kNewYear},
      {"UTC", "2025-12-31T21:00:00-03:00", kNewYear},
      // Santiago's clock falls back from 23:59:59 -03 to 23:00 -04 on 2026-04-04: the offset
      // names either 23:30 exactly.
      {"America/Santiago", "2026-04-04T23:30:00-03:00", 1775356200},
      {"America/Santiago", "2026-04-04T23:30:00-04:00", 1775356200 + 3600},
      {"STD3DST,M10.1.0,M4.1.0/0:30", "2026-01-01T00:00:00", kNewYear + 2 * 3600},
  };
  for (const Case& c : cases) {
    InZone zone(c.zone);
    ASSERT_TRUE(zone.ok) << c.zone;
    std::string why;
    EXPECT_EQ(ParseStartTime(c.text, &why), c.instant) << c.zone << " " << c.text << " " << why;
  }
}

TEST(StartTime, RefusedWithOneLine) {
  // The skipped hour in the last case exists only in a zone such as this one.
  InZone zone("Europe/Paris");
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"tomorrow",
       "tomorrow: not a time of the form 2026-01-01T23:59:00 (and Z or +HH:MM for an "
       "instant)"},
      {"2026-13-01T00:00:00",
       "2026-13-01T00:00:00: not a time of the form 2026-01-01T23:59:00 "
       "(and Z or +HH:MM for an instant)"},
      {"2026-02-30T00:00:00Z", "2026-02-30T00:00:00Z: no such date"},
      {"2026-01-01T00:00:00+9", "2026-01-01T00:00:00+9: the offset is not Z, +HH:MM or -HH:MM"},
      // Paris skips 02:00 to 03:00 on 2026-03-29.
      {"2026-03-29T02:30:00", "2026-03-29T02:30:00: no such local time in this zone"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseStartTime(c.text, &why)) << c.text;
    EXPECT_EQ(why, c.why);
  }
}

TEST(StartTime, ZonesKnownOrRefused) {
  for (const char* zone : {"UTC", "America/Santiago", "<+14>-14", "STD3DST,M10.1.0,M4.1.0/0:30"}) {
    InZone in(zone);
    EXPECT_TRUE(in.ok) << zone;
  }
  // "UT" has too few letters for a rule and no offset after them.
  for (const char* zone : {"", "Mars/Olympus", "../../etc/passwd", "/etc/localtime", "UT"}) {
    std::string why;
    const char* was = std::getenv("TZ");
    const std::string before = was ? was : "";
    EXPECT_FALSE(SetLocalZone(zone, &why)) << zone;
    EXPECT_EQ(why, std::string(zone) +
                       ": not a time zone (a name such as Europe/Paris, or a POSIX rule)");
    // A refused zone must leave TZ untouched; unset and empty both compare as "" here.
    EXPECT_EQ(std::getenv("TZ") ? std::string(std::getenv("TZ")) : "", before);
  }
}

}  // namespace
}  // namespace sp

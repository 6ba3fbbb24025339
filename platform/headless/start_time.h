#pragma once
// Where a headless run's virtual clock starts: `--start-time` and `--zone`.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace sp {

// "2026-01-01T23:59:00" is that local time in the process's zone (TZ); ending in "Z" or an
// offset ("+09:00", "-03:00") it is that exact instant, so an hour a falling clock shows twice
// can be named either time. Nothing, and `why` says what is wrong, for any other text or a
// local time the zone skips.
std::optional<std::time_t> ParseStartTime(std::string_view text, std::string* why);

// Makes `zone` the process's local time zone. A zone is a name of the system's time zone
// database ("America/Santiago") or a POSIX rule ("STD3DST,M10.1.0,M4.1.0/0:30"); an unknown name,
// which the C library would silently take as UTC, is refused with `why`.
bool SetLocalZone(const std::string& zone, std::string* why);

}  // namespace sp

/*
 * Formats each play as text when it is added, so taking the log only moves the finished lines out.
 */
#include "audio/sound_log.h"

#include <cstdio>
#include <utility>

namespace sp {

void SoundLog::Add(std::string_view name, float pitch) {
  char value[32];
  std::snprintf(value, sizeof value, "%.2f", static_cast<double>(pitch));
  lines.push_back("sound " + std::string(name) + " " + value);
}

std::vector<std::string> SoundLog::Take() {
  return std::exchange(lines, {});
}

}  // namespace sp

#include "platform/sdl/process_clock.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace sp {
namespace {

const auto kLoaded = std::chrono::steady_clock::now();

#if defined(__linux__)
// Field 22 of /proc/self/stat, in clock ticks since boot; negative when unreadable.
double StartTimeSinceBoot() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  // The command name (field 2) may hold spaces and parentheses; fields resume after the last ')'.
  const char* p = std::strrchr(buf, ')');
  if (!p) return -1;
  unsigned long long start = 0;
  // After ")" come state (field 3) and fields 4..21, then starttime (22).
  if (std::sscanf(p + 1,
                  " %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s"
                  " %llu",
                  &start) != 1)
    return -1;
  long ticks = sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return -1;
  return static_cast<double>(start) / static_cast<double>(ticks);
}
#endif

}  // namespace

double SecondsSinceProcessStart() {
#if defined(__linux__)
  static const double start = StartTimeSinceBoot();
  timespec now{};
  if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
#endif
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoaded).count();
}

}  // namespace sp

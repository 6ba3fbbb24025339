#pragma once
// Frame time as components read it. The backend advances it once per frame; nothing in the game
// reads the system clock directly.
#include <cstdint>
#include <ctime>

namespace sp {

struct Time {
  float deltaTime = 0;          // game time of this frame (unscaled x timeScale)
  float unscaledDeltaTime = 0;  // real interval of this frame
  float timeScale = 1;          // 0 freezes game time, timed calls and waits
  double time = 0;              // game time since start
  double unscaledTime = 0;      // unscaled time since start
  double realtimeSinceStartup = 0;
  int64_t frameCount = 0;
  int targetFrameRate = 60;
  std::time_t startEpoch = 0;  // local date and time at start (seconds since the epoch)

  // Local date and time now: the start plus real time elapsed (virtual in headless runs).
  std::tm LocalNow() const {
    std::time_t t = startEpoch + static_cast<std::time_t>(realtimeSinceStartup);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
  }
};

}  // namespace sp

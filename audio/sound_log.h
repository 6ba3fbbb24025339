#pragma once
// Which sounds the game played, for scripted sessions' `print sounds`: one line per play,
// "sound NAME PITCH", NAME the audio controller's operation and PITCH with two decimals.
#include <string>
#include <string_view>
#include <vector>

namespace sp {

struct SoundLog {
  std::vector<std::string> lines;

  void Add(std::string_view name, float pitch);
  // The lines so far; the log starts empty again.
  std::vector<std::string> Take();
};

}  // namespace sp

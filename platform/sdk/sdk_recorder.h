#pragma once
// Every call the game makes into an outside SDK, as text lines for scripted sessions'
// `print events`:
//   event content ID     a content event (ID: its content id)
//   event counted NAME   any other analytics event
//   sdk CALL [ARG]       every other call, e.g. "sdk interstitial.show", "sdk leaderboard.report
//   44"
#include <string>
#include <utility>
#include <vector>

namespace sp {

class SdkRecorder {
 public:
  bool enabled = true;  // off in windowed play, where nobody reads the lines

  void Call(std::string call) { Add("sdk " + std::move(call)); }
  void ContentEvent(const std::string& contentId) { Add("event content " + contentId); }
  void CountedEvent(const std::string& name) { Add("event counted " + name); }

  // The lines since the last Take, oldest first.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  void Add(std::string line) {
    if (enabled) lines_.push_back(std::move(line));
  }
  std::vector<std::string> lines_;
};

}  // namespace sp

#pragma once
// The game as the soak's and the walk's random player meets it: one run on a store in a folder of
// the run's own, with silent audio and the outside SDKs' outcomes drawn at random.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/random.h"
#include "platform/headless/session_runner.h"
#include "platform/sdk/sdk_options.h"
#include "scenes/game.h"

namespace sp {

// Opens one run with its store and events under `dir`; whether adverts fill and how a rewarded
// video ends are drawn from `outcomes` (in that order). The game is not started, so the caller
// can attach its log sinks first. Null, with `error` set, when the game cannot be made. `pack`
// names a slide pack played instead of the main one, as --pack does (empty: the main pack);
// `sdk`, when given, receives the outside SDKs' options drawn.
std::unique_ptr<Game> OpenPlayedGame(const std::string& content, const std::string& dir,
                                     uint64_t seed, Random& outcomes, std::string* error,
                                     const std::string& pack = "", SdkOptions* sdk = nullptr);

// Session commands played on a game at the fixed frame: each frame runs the game, then
// `afterFrame`; the runner's echo of log lines and prints is dropped.
class PlayedRunner {
 public:
  PlayedRunner(Game& game, std::function<void()> afterFrame);
  SessionRunner& runner() { return runner_; }

 private:
  std::ostream discard_{nullptr};
  SessionRunner runner_;
};

}  // namespace sp

#pragma once
// The game as the soak's and the walk's random player meets it: one run on a store in a folder of
// the run's own, with silent audio and the outside SDKs' outcomes drawn at random.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/random.h"
#include "scenes/game.h"

namespace sp {

// Opens one run with its store and events under `dir`; whether adverts fill and how a rewarded
// video ends are drawn from `outcomes` (in that order). The game is not started, so the caller
// can attach its log sinks first. Null, with `error` set, when the game cannot be made.
std::unique_ptr<Game> OpenPlayedGame(const std::string& content, const std::string& dir,
                                     uint64_t seed, Random& outcomes, std::string* error);

// A new folder under the system's temporary folder named `prefix` + "-XXXXXX"; empty, with one
// line on stderr, when it cannot be made.
std::string MakeRunFolder(const std::string& prefix);

}  // namespace sp

/*
 * Prepares a game run for random play: its store and events share one folder, audio is silent, and
 * advert and reward outcomes come from the caller's generator.
 */
#include "tests/soak/played_game.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "scenes/open_game.h"

namespace sp {

std::unique_ptr<Game> OpenPlayedGame(const std::string& content, const std::string& dir,
                                     uint64_t seed, Random& outcomes, std::string* error) {
  GameOptions options;
  options.contentDir = content;
  options.seed = seed;
  GameBackends backends;
  backends.storePath = dir + "/progress.db";
  backends.audio = GameBackends::Audio::Silent;
  backends.sdk.launchLinks = false;
  // The two draws must keep their order, or the same seed would give different outcomes. Adverts
  // fail to fill only on a draw of 0.
  backends.sdk.adsFill = outcomes.Below(4) != 0;
  backends.sdk.reward = static_cast<RewardOutcome>(outcomes.Below(3));
  backends.sdk.databasePath = backends.storePath;
  backends.sdk.eventsPath = dir + "/events.jsonl";
  return OpenGame(options, backends, error);
}

std::string MakeRunFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // Fills in the X's in place, so pattern is the real path afterwards.
  if (!mkdtemp(pattern.data())) {
    std::cerr << "error: cannot make a folder from " << pattern << '\n';
    return "";
  }
  return pattern;
}

}  // namespace sp

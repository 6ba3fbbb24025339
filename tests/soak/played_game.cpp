/*
 * Opens a game whose store, SDK database and event log share one folder, and ties a session runner
 * to it. The runner calls back for each frame, which advances the game and then lets the caller
 * inspect the result.
 */
#include "tests/soak/played_game.h"

#include "scenes/open_game.h"

namespace sp {

std::unique_ptr<Game> OpenPlayedGame(const std::string& content, const std::string& dir,
                                     uint64_t seed, Random& outcomes, std::string* error,
                                     const std::string& pack, SdkOptions* sdk) {
  GameOptions options;
  options.contentDir = content;
  options.seed = seed;
  options.packPath = pack;
  GameBackends backends;
  backends.storePath = dir + "/progress.db";
  backends.audio = GameBackends::Audio::Silent;
  backends.sdk.launchLinks = false;
  // Two separate statements fix the order of the draws; swapping them would change what a given
  // seed plays.
  backends.sdk.adsFill = outcomes.Below(4) != 0;
  backends.sdk.reward = static_cast<RewardOutcome>(outcomes.Below(3));
  backends.sdk.databasePath = backends.storePath;
  backends.sdk.eventsPath = dir + "/events.jsonl";
  if (sdk) *sdk = backends.sdk;
  return OpenGame(options, backends, error);
}

namespace {
SessionHooks PlayedFrames(Game& game, std::function<void()> afterFrame) {
  SessionHooks hooks;
  // The game is held by reference, so it must outlive the runner.
  hooks.frame = [&game, after = std::move(afterFrame)](const InputSnapshot& in) {
    game.Frame(SessionRunner::kFrame, in);
    if (after) after();
  };
  return hooks;
}
}  // namespace

PlayedRunner::PlayedRunner(Game& game, std::function<void()> afterFrame)
    : runner_(game.engine(), PlayedFrames(game, std::move(afterFrame)), discard_) {}

}  // namespace sp

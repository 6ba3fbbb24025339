#pragma once
// The game-services SDK: sign-in, the leaderboard screen and score reports.
#include <cstdint>
#include <functional>
#include <string>

namespace sp {

// The client configuration. The game uses the service's defaults, which ask for nothing beyond
// sign-in, so there is nothing to set.
struct GamesClientConfig {};

class GameServicesSdk {
 public:
  virtual ~GameServicesSdk() = default;
  virtual GamesClientConfig BuildConfig() = 0;
  virtual void InitializeInstance(const GamesClientConfig& config) = 0;
  // Makes the service the game's social platform; signs nobody in.
  virtual void Activate() = 0;
  virtual bool IsAuthenticated() = 0;
  // `done` is called once when sign-in ends, with whether it succeeded.
  virtual void Authenticate(std::function<void(bool signedIn)> done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  // `done` is called once with whether the score was recorded.
  virtual void ReportScore(int64_t score, const std::string& board,
                           std::function<void(bool recorded)> done) = 0;
};

}  // namespace sp

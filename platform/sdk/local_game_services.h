#pragma once
// The local game service: the player signs in at once, scores are kept per board in the
// leaderboard table, and the leaderboard screen is a panel over the game listing the bests.
#include "platform/sdk/game_services_sdk.h"
#include "platform/sdk/leaderboard_table.h"
#include "platform/sdk/overlays.h"
#include "platform/sdk/sdk_recorder.h"

namespace sp {

class LocalGameServices final : public GameServicesSdk {
 public:
  LocalGameServices(LeaderboardTable& table, OverlayLayer& overlays, SdkRecorder& recorder)
      : table_(table), overlays_(overlays), recorder_(recorder) {}

  GamesClientConfig BuildConfig() override;
  void InitializeInstance(const GamesClientConfig& config) override;
  void Activate() override;
  bool IsAuthenticated() override;
  void Authenticate(std::function<void(bool signedIn)> done) override;
  void ShowLeaderboardUI() override;
  // Scores count whether or not the player signed in: the local player is always known.
  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool recorded)> done) override;

 private:
  LeaderboardTable& table_;
  OverlayLayer& overlays_;
  SdkRecorder& recorder_;
  bool signedIn_ = false;
  Object* panel_ = nullptr;
};

}  // namespace sp

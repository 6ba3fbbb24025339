/*
 * Passes leaderboard requests to the GameServicesSdk that the engine provides, looked up afresh on
 * each call. With none provided, Start logs one warning and the other calls quietly do nothing.
 * Start initializes the service with its configuration before activating it; signing in waits for
 * a later call.
 */
#include "services/leaderboard_android.h"

#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/sdk/game_services_sdk.h"
#include "platform/store/store.h"

namespace sp {

namespace {

GameServicesSdk* Games(const Component& c) {
  return c.engine().Service<GameServicesSdk>();
}

}  // namespace

void LeaderboardAndroid::Start() {
  GameServicesSdk* sdk = Games(*this);
  if (!sdk) {
    engine().log.Warning(
        "LeaderboardAndroid: no game service is provided; no leaderboard this run");
    return;
  }
  GamesClientConfig config = sdk->BuildConfig();
  sdk->InitializeInstance(config);
  sdk->Activate();  // no sign-in until the player opens the leaderboard
}

LeaderboardAndroid::~LeaderboardAndroid() {
  // A newer instance may have taken the pointer in its Awake, and must keep it.
  if (Instance == this) Instance = nullptr;
}

void LeaderboardAndroid::ShowLeaderboardsUI() {
  GameServicesSdk* sdk = Games(*this);
  if (!sdk) return;
  if (sdk->IsAuthenticated()) {
    sdk->ShowLeaderboardUI();
    return;
  }
  // Captures the service alone, so a late reply does not touch a destroyed component.
  sdk->Authenticate([sdk](bool) { sdk->ShowLeaderboardUI(); });
}

void LeaderboardAndroid::AddScoreToLeaderboard_Custom() {
  if (!engine().store) return;
  AddScoreToLeaderboard(idLeaderboard, static_cast<int64_t>(engine().store->Read(kTopStarKey)));
}

void LeaderboardAndroid::AddScoreToLeaderboard(const std::string& leaderboardId, int64_t score) {
  if (GameServicesSdk* sdk = Games(*this)) sdk->ReportScore(score, leaderboardId, [](bool) {});
}

void LeaderboardAndroid::SignIn() {
  if (GameServicesSdk* sdk = Games(*this)) sdk->Authenticate([](bool) {});
}

}  // namespace sp

#pragma once
// The local outside SDKs of one run, made together and offered to the game through
// Engine::Service<AdvertSdk>(), <RewardedVideoSdk>, <SocialSdk>, <GameServicesSdk>,
// <UrlOpener> and <SdkRecorder>. It steps them once a frame, before the components update, so
// every result reaches the game on the main thread.
//
// Make it after the engine, before the first scene; it must outlive the engine's last frame.
#include <memory>

#include "platform/core/engine.h"
#include "platform/sdk/events_file.h"
#include "platform/sdk/leaderboard_table.h"
#include "platform/sdk/local_adverts.h"
#include "platform/sdk/local_game_services.h"
#include "platform/sdk/local_social.h"
#include "platform/sdk/overlays.h"
#include "platform/sdk/sdk_options.h"
#include "platform/sdk/url_opener.h"

namespace sp {

class SdkSuite final : public FrameSystem {
 public:
  // Adds itself to the engine's frame systems and provides the services.
  SdkSuite(Engine& engine, SdkOptions options);

  void BeforeUpdate(Engine& engine) override;

  // The `print events` lines since the last call.
  std::vector<std::string> Take() { return recorder_.Take(); }

  LocalAdvertSdk& adverts() { return adverts_; }
  LocalRewardedVideoSdk& rewarded() { return rewarded_; }
  LocalSocialSdk& social() { return social_; }
  LocalGameServices& games() { return games_; }
  OverlayLayer& overlays() { return overlays_; }
  // The links that were opened, in runs that do not launch them; null otherwise.
  const ListUrlOpener* listedLinks() const { return listed_.get(); }

 private:
  SdkOptions options_;
  SdkRecorder recorder_;
  OverlayLayer overlays_;
  EventsFile events_;
  LeaderboardTable leaderboard_;
  std::unique_ptr<XdgUrlOpener> xdg_;      // windowed runs
  std::unique_ptr<ListUrlOpener> listed_;  // tests and headless runs
  UrlOpener& launcher_;
  RecordingUrlOpener links_;
  LocalAdvertSdk adverts_;
  LocalRewardedVideoSdk rewarded_;
  LocalSocialSdk social_;
  LocalGameServices games_;
};

}  // namespace sp

#pragma once
// Local advertising services: house adverts for Starpaw's own packs. Loads take
// SdkOptions::loadSeconds of real time and fill or fail as configured; the rewarded video is a
// countdown panel with Skip, running on real time so it plays while game time is frozen.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/advert_sdk.h"
#include "platform/sdk/overlays.h"
#include "platform/sdk/sdk_options.h"
#include "platform/sdk/sdk_recorder.h"

namespace sp {

class LocalAdvertSdk final : public AdvertSdk {
 public:
  LocalAdvertSdk(const Time& time, OverlayLayer& overlays, SdkRecorder& recorder,
                 const SdkOptions& options);
  ~LocalAdvertSdk() override;

  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;

  // Completes the loads that are due. Once a frame.
  void Tick();

  struct Context;  // what the handles share with the SDK

 private:
  std::unique_ptr<Context> context_;
  std::shared_ptr<RewardBasedVideoAd> rewardBased_;
};

class LocalRewardedVideoSdk final : public RewardedVideoSdk {
 public:
  LocalRewardedVideoSdk(const Time& time, OverlayLayer& overlays, SdkRecorder& recorder, Log& log,
                        const SdkOptions& options);

  bool IsSupported() override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement = "") override;
  void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override;

  // Runs the countdown and delivers results. Once a frame.
  void Tick();

 private:
  bool Ready() const;
  void End(ShowResult result);

  const Time& time_;
  OverlayLayer& overlays_;
  SdkRecorder& recorder_;
  Log& log_;
  const SdkOptions& options_;
  bool initialized_ = false;
  double readyAt_ = 0;
  // The video on screen.
  Object* panel_ = nullptr;
  Text* countdown_ = nullptr;
  double endsAt_ = 0, skipsAt_ = -1;
  std::function<void(ShowResult)> onResult_;
  // Results due on the next tick (a show that failed at once).
  std::vector<std::function<void()>> due_;
};

}  // namespace sp

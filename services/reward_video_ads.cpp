#include "services/reward_video_ads.h"

#include "platform/core/engine.h"
#include "platform/sdk/device_platform.h"
#include "shop/manager_shop.h"

namespace sp {

void RewardVideoAds::Awake() {
  Instance = this;
  RewardedVideoSdk* sdk = engine().Service<RewardedVideoSdk>();
  if (!sdk) {
    engine().log.Warning(
        "RewardVideoAds: no rewarded-video service is provided; no videos this run");
    return;
  }
  if (sdk->IsSupported())
    sdk->Initialize(ForPlatform(CurrentPlatform(), idadsIphone, idadsAndroid), false);
}

RewardVideoAds::~RewardVideoAds() {
  // Cleared so that a late result finds null and not a destroyed controller.
  if (Instance == this) Instance = nullptr;
}

void RewardVideoAds::ShowRewardVideo() {
  RewardedVideoSdk* sdk = engine().Service<RewardedVideoSdk>();
  if (!sdk || !sdk->IsReady()) return;
  // The result may come after this component is gone (a scene reload during the video).
  sdk->Show("rewardedVideo", [](ShowResult r) {
    if (RewardVideoAds::Instance) RewardVideoAds::Instance->HandleShowResuld4(r);
  });
}

void RewardVideoAds::HandleShowResuld4(ShowResult result) {
  // A video that could not play says so on the shop; one skipped is the player's own choice.
  if (result == ShowResult::Failed && ManagerShop::Instance)
    ManagerShop::Instance->Note(ShopNote::VideoFailed);
  if (result != ShowResult::Finished) return;
  if (ManagerShop::Instance) ManagerShop::Instance->RewardVideoSuscess();
}

}  // namespace sp

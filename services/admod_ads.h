#pragma once
// The first advertising service: a banner at the bottom of the screen for the whole run, and one
// interstitial kept loading or loaded for the win flow to show between levels.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/advert_sdk.h"

namespace sp {

class AdmodADS : public Component {
 public:
  static inline AdmodADS* Instance = nullptr;

  // Ad unit identifiers (settings).
  std::string fullBaner;
  std::string baner;
  std::string banerVideo;

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;  // the one most recently requested
  RewardBasedVideoAd* rewardBasedVideo = nullptr;

  void Awake() override;
  void Start() override;
  ~AdmodADS() override;

  void RequestBanner();
  void RequestInterstitial();
  AdRequest CreateAdRequest();
  void ShowBaner();
  void Hidebaner();
  void ShowFullBaner();
  void Init(const std::string& bn, const std::string& fullbn);
  void RequestRewardBasedVideo();

  // Whether a show would display an advert now (the win flow asks before scheduling one).
  bool InterstitialLoaded();

 private:
  AdvertSdk* Sdk();
};

}  // namespace sp

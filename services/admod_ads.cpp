/*
 * Keeps one banner and one interstitial going through the advertising service, which is looked up
 * anew for each request. Awake creates both and starts their loading; Start then shows the banner.
 * Each full-screen show is followed by a fresh request, so the handle held afterwards is the next
 * advert, not the one on screen. Without a service the handles stay null, and showing or hiding
 * does nothing.
 */
#include "services/admod_ads.h"

#include "platform/core/engine.h"

namespace sp {

AdvertSdk* AdmodADS::Sdk() {
  return engine().Service<AdvertSdk>();
}

void AdmodADS::Awake() {
  Instance = this;
  if (!Sdk()) {
    engine().log.Warning("AdmodADS: no advertising service is provided; no adverts this run");
    return;
  }
  RequestBanner();
  RequestInterstitial();
}

void AdmodADS::Start() {
  world().time.targetFrameRate = 60;  // for the whole game
  ShowBaner();
}

AdmodADS::~AdmodADS() {
  // A newer controller may already have taken `Instance`, so only its current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void AdmodADS::RequestBanner() {
  AdvertSdk* sdk = Sdk();
  if (!sdk) return;
  bannerView = sdk->CreateBanner(baner, AdSize::AdaptiveFullWidth, AdPosition::Bottom);
  bannerView->LoadAd(CreateAdRequest());
}

void AdmodADS::RequestInterstitial() {
  AdvertSdk* sdk = Sdk();
  if (!sdk) return;
  // The previous handle is simply dropped.
  interstitial = sdk->CreateInterstitial(fullBaner);
  interstitial->LoadAd(CreateAdRequest());
}

AdRequest AdmodADS::CreateAdRequest() {
  return {};
}

void AdmodADS::ShowBaner() {
  if (bannerView) bannerView->Show();
}

void AdmodADS::Hidebaner() {
  if (bannerView) bannerView->Hide();
}

bool AdmodADS::InterstitialLoaded() {
  return interstitial && interstitial->IsLoaded();
}

void AdmodADS::ShowFullBaner() {
  if (InterstitialLoaded()) interstitial->Show();
  RequestInterstitial();  // also after a show that found nothing loaded
}

void AdmodADS::Init(const std::string& bn, const std::string& fullbn) {
  // Only stored here: it takes effect at the next RequestBanner.
  baner = bn;
  fullBaner = fullbn;
  RequestInterstitial();
}

void AdmodADS::RequestRewardBasedVideo() {
  AdvertSdk* sdk = Sdk();
  if (!sdk) return;
  rewardBasedVideo = &sdk->RewardBasedVideo();
  rewardBasedVideo->LoadAd(CreateAdRequest(), banerVideo);
}

}  // namespace sp

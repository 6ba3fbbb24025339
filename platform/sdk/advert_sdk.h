#pragma once
// The two advertising services the game earns from, as narrow interfaces: banners and
// interstitials from the first, rewarded videos from the second. Results arrive on the main
// thread during a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sp {

// What an advert request may narrow; the game sends the default (nothing narrowed).
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;
};

enum class AdSize { Banner, AdaptiveFullWidth };
enum class AdPosition { Top, Bottom };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  // Visible once loaded; a banner that never loads never shows.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() = 0;
  // Covers the game until the player closes it; nothing happens unless loaded. One show per load.
  virtual void Show() = 0;
};

// The first service's own rewarded video, one shared handle.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() = 0;
};

class AdvertSdk {
 public:
  virtual ~AdvertSdk() = default;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

enum class ShowResult { Failed, Skipped, Finished };

// The second service.
class RewardedVideoSdk {
 public:
  virtual ~RewardedVideoSdk() = default;
  virtual bool IsSupported() = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // "" asks about the default placement.
  virtual bool IsReady(const std::string& placement = "") = 0;
  // `onResult` is called once, after the video closes.
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace sp

#pragma once
// The second advertising service: rewarded videos, whose full viewing the shop pays for.
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/advert_sdk.h"

namespace sp {

class RewardVideoAds : public Component {
 public:
  static inline RewardVideoAds* Instance = nullptr;

  // Game identifiers with the service (settings).
  std::string idadsAndroid;
  std::string idadsIphone;

  void Awake() override;
  ~RewardVideoAds() override;

  // Shows a video if one is ready; otherwise does nothing.
  void ShowRewardVideo();
  // Pays through the shop for a video watched to the end, and for nothing else.
  void HandleShowResuld4(ShowResult result);
};

}  // namespace sp

#include "shop/manager_shop.h"

#include <cmath>
#include <string>

#include "frontend/manager_canvas.h"
#include "platform/core/world.h"

namespace sp {

ManagerShop::~ManagerShop() {
  if (Instance == this) Instance = nullptr;
}

void ManagerShop::Start() {
  if (btnOkRecive) btnOkRecive->AddListener([this] { OkRecive(); });
  if (btnRewardCoin) btnRewardCoin->AddListener([this] { RewardVideo(); });
}

void ManagerShop::RewardVideo() {
  // The press is accepted a little before the cooldown formally ends, once 99 % has passed.
  if (blurRewardVideo && blurRewardVideo->fillAmount > 0.01f) return;
  if (requestVideo) requestVideo();
}

void ManagerShop::RewardVideoSuscess() {
  if (blurRewardVideo) blurRewardVideo->fillAmount = 1;
  time_Count_Video = 0;
  down_Time_Video = true;
  ReciveCoin(kRewardCoins);
}

void ManagerShop::ReciveCoin(int32_t amount) {
  // Hiding and showing the message group restarts its appearance for every payment.
  if (objNotAds) objNotAds->SetActive(false);
  if (ManagerCanvas::Instance) ManagerCanvas::Instance->SetTextHintPlus(amount);
  if (objNotAds) objNotAds->SetActive(true);
  if (reciveTextNotAds) reciveTextNotAds->text = "You got " + std::to_string(amount) + " coin";
  if (objRecivePanel) objRecivePanel->SetActive(true);
}

void ManagerShop::OkRecive() {
  if (objRecivePanel) objRecivePanel->SetActive(false);
}

void ManagerShop::CheckRewardVideo_DownTime() {
  if (down_Time_Video) {
    time_Count_Video += world().time.deltaTime;
    float fill = (time_Delay_Video - time_Count_Video) / time_Delay_Video;
    if (time_Count_Video >= time_Delay_Video) {
      down_Time_Video = false;
      time_Count_Video = 0;
      fill = 0;
    }
    if (blurRewardVideo) blurRewardVideo->fillAmount = fill;
  }
  if (!rewardLabel) return;
  int secondsLeft = static_cast<int>(std::ceil(time_Delay_Video - time_Count_Video));
  rewardLabel->text =
      down_Time_Video ? std::to_string(secondsLeft) + " s" : "+" + std::to_string(kRewardCoins);
}

}  // namespace sp

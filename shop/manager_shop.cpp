/*
 * Runs the coin reward for a watched video. A press on the video button goes out through
 * requestVideo, and RewardVideoSuscess, called when the video has been watched, starts the
 * cooldown and pays. Update then steps that cooldown by game time, which stands still while the
 * open shop freezes the clock. The overlay's fill is also the gate that RewardVideo checks.
 */
#include "shop/manager_shop.h"

#include <cmath>
#include <string>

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
  // Without an overlay nothing holds the press back, even during a cooldown.
  if (blurRewardVideo && !VideoButtonReady(blurRewardVideo->fillAmount)) return;
  if (requestVideo) requestVideo();
}

std::string ShopNoteLine(ShopNote note) {
  switch (note) {
    case ShopNote::TooFewCoins:
      return "Too few coins: a hint costs " + std::to_string(kHintPrice);
    case ShopNote::VideoFailed:
      return "The video failed, try again";
    case ShopNote::Price:
      break;
  }
  // Price leaves the switch and gets this line.
  return "A hint costs " + std::to_string(kHintPrice) + " coins";
}

void ManagerShop::RewardVideoSuscess() {
  SetCooldown(StartVideoCooldown());
  ReciveCoin(kRewardCoins);
}

void ManagerShop::ReciveCoin(int32_t amount) {
  // Hiding and showing the message group restarts its appearance for every payment.
  if (objNotAds) objNotAds->SetActive(false);
  if (payCoins) payCoins(amount);
  if (objNotAds) objNotAds->SetActive(true);
  if (reciveTextNotAds)
    reciveTextNotAds->text =
        "You got " + std::to_string(amount) + (amount == 1 ? " coin" : " coins");
  if (objRecivePanel) objRecivePanel->SetActive(true);
}

void ManagerShop::OkRecive() {
  if (objRecivePanel) objRecivePanel->SetActive(false);
}

void ManagerShop::CheckRewardVideo_DownTime() {
  if (down_Time_Video) {
    // The fill goes in as 0 because the step works it out afresh from the count.
    VideoCooldown c{down_Time_Video, time_Count_Video, 0};
    SetCooldown(StepVideoCooldown(c, world().time.deltaTime, time_Delay_Video));
  }
  if (rewardLabel)
    rewardLabel->text = VideoButtonLabel(down_Time_Video, time_Count_Video, time_Delay_Video);
}

void ManagerShop::SetCooldown(const VideoCooldown& c) {
  down_Time_Video = c.down_Time_Video;
  time_Count_Video = c.time_Count_Video;
  if (blurRewardVideo) blurRewardVideo->fillAmount = c.fill;
}

}  // namespace sp

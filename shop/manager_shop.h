#pragma once
// The shop controller: the rewarded-video button with its cooldown, and the coins-received
// panel. It lives on an object that stays shown, so the cooldown keeps running after the shop
// panel closes.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/render/graphic.h"
#include "platform/ui/button.h"
#include "shop/shop_rules.h"

namespace sp {

// The shop's note line: the hint's price, or why the shop has opened or paid nothing.
enum class ShopNote { Price, TooFewCoins, VideoFailed };
std::string ShopNoteLine(ShopNote note);

class ManagerShop : public Component {
 public:
  static inline ManagerShop* Instance = nullptr;

  Button* btnOkRecive = nullptr;
  Button* btnRewardCoin = nullptr;
  Object* objRecivePanel = nullptr;
  Object* objNotAds = nullptr;
  Text* reciveTextNotAds = nullptr;
  // Its fill is the remaining cooldown; the scene sets it to 0 so the button starts ready.
  Sprite* blurRewardVideo = nullptr;
  // The video button's label: the coins it pays, or the whole seconds left while it cools down.
  Text* rewardLabel = nullptr;
  bool down_Time_Video = false;
  float time_Count_Video = 0;
  float time_Delay_Video = 15;
  // Shows a rewarded video; the scene connects it to the advert layer.
  std::function<void()> requestVideo;
  // Adds coins to the balance and shows it; the scene connects it to the front end.
  std::function<void(int32_t)> payCoins;

  void Awake() override { Instance = this; }
  ~ManagerShop() override;
  void Start() override;
  void Update() override { CheckRewardVideo_DownTime(); }

  // The note line under the offer; the scene sets it.
  Text* note = nullptr;
  void Note(ShopNote which) {
    if (note) note->text = ShopNoteLine(which);
  }

  void RewardVideo();
  void RewardVideoSuscess();
  void ReciveCoin(int32_t amount);
  void OkRecive();
  void CheckRewardVideo_DownTime();

 private:
  // Writes a cooldown back: the flag and count here, the fill on the overlay.
  void SetCooldown(const VideoCooldown& c);
};

}  // namespace sp

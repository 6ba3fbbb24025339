#pragma once
// Components of the shop panel.
#include <functional>

#include "platform/core/component.h"
#include "platform/render/graphic.h"

namespace sp {

// On the shop panel: its exit animation ends by calling DisShop, which closes the panel.
class Shop : public Component {
 public:
  // Closes the panel; the scene connects it to the front end, which owns the panel.
  std::function<void()> close;

  void Awake() override;
  void OnEnable() override;
  void DisShop();
};

// The balance inside the shop, read back from the store every frame so a reward shows at once.
class ShopBalance : public Component {
 public:
  Text* text = nullptr;
  void Update() override;
};

}  // namespace sp

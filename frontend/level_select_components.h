#pragma once
// The level select's small components: a level button's press, and the refreshes that run each
// time the level select or the pack menu is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace sp {

// A level button's parts, by child position; the gift badge is child 0 of the lock overlay. The
// crown marks a main-pack level won in its par.
namespace level_slot {
constexpr int kNext = 0, kDone = 1, kNumber = 2, kLock = 3, kLevelText = 4, kCrown = 5;
constexpr int kGiftBadge = 0;
}  // namespace level_slot

// Sets each button's look from `completed`, the pack's stored progress (buttons in level order).
// Locked buttons are left as they are: the scene gives them their locked look.
void ShowButtonLooks(const std::vector<Object*>& buttons, int32_t completed);

// On each level button: the press hands the button's level number text to the front end.
class LevelBtn : public Component {
 public:
  void LoadLevel(const std::string& text);
};

// On the level select frame (objLevel): button looks and pack star texts follow the progress.
class LevelPannel : public Component {
 public:
  void OnEnable() override;
};

// On the pack menu (objMenu): the total of the four packs' stars.
class MenuPannel : public Component {
 public:
  void OnEnable() override;
};

}  // namespace sp

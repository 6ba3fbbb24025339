#pragma once
// The fade panel's component: a screen change stores an action code and shows the panel; the
// fade's animation calls SetKey when the screen is covered and DisObj when it ends.
#include <cstdint>

#include "platform/core/component.h"

namespace sp {

class PanelEffect : public Component {
 public:
  int32_t indexDir = 0;
  bool rateWin = false;

  void Awake() override;
  void SetKey();
  void DisObj();
};

// The level banner: its go form starts a level, its perfect form follows a win.
class Perfect : public Component {
 public:
  int32_t indexKey = 0;

  void Awake() override;
  void GoSound();
  void SetKey();
};

// The gift presentation: its animation pays the gift and then marks it received.
class GiftOpen : public Component {
 public:
  void Awake() override;
  void SoundOpen();
  void GiftReviced();
};

}  // namespace sp

#pragma once
// The fade panel's component: a screen change stores an action code and shows the panel; the
// fade's animation calls SetKey when the screen is covered and DisObj when it ends.
#include <cstdint>

#include "platform/core/component.h"

namespace sp {

// The action a fade performs when the screen is covered (PanelEffect.indexDir); unlisted codes
// do nothing.
enum class FadeAction : int32_t {
  None = 0,
  ToPackMenu = 1,  // MenuControl
  Pack1List = 2,   // MenuPackControl: the four 60-level packs' lists...
  Pack2List = -2,
  Pack3List = -3,
  Pack4List = -4,
  MainList = 8,          // ...and the main pack's
  ToStart = 3,           // BackMenuPackControl
  BackToPackMenu = 4,    // BackLevelControl: back from a pack's list
  StartChosenLevel = 5,  // LoadLevelControl
  LeavePlay = 6,         // BackLevelControlFromGamePlay
  PlayNow = 7,           // PlayNowControl
  Replay = 9,            // ReplayControl
};

class PanelEffect : public Component {
 public:
  int32_t indexDir = 0;
  bool rateWin = false;

  void Request(FadeAction action) { indexDir = static_cast<int32_t>(action); }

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

#pragma once
// The play screen's swipe count: the slides made in the level in play, from the board's record.
#include "platform/core/component.h"
#include "platform/render/graphic.h"

namespace sp {

class SwipeCount : public Component {
 public:
  Text* text = nullptr;
  Object* card = nullptr;   // holds the text
  Object* title = nullptr;  // the level's name above it, centred alone when the count hides
  // Hidden while a cat-grid level is played: it counts slides only.
  void Update() override;
};

// On the play screen: the notice that the stars left can no longer all be collected, shown
// while the board says so of the pet standing still in the slide mode.
class StuckNotice : public Component {
 public:
  static inline StuckNotice* Instance = nullptr;
  Object* card = nullptr;
  void Awake() override { Instance = this; }
  ~StuckNotice() override;
  void OnEnable() override { Show(); }
  void Update() override { Show(); }
  // The card follows the board at once: the board calls it whenever its verdict changes, so no
  // frame shows a verdict the board no longer holds.
  void Show();
};

}  // namespace sp

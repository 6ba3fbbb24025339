#pragma once
// The one place the display switches are read and pressed: the store's "ReducedMotion" and
// "ClearCues", and for reduced motion, while the player has not set it, the platform's
// preference (a browser's prefers-reduced-motion), provided to the engine as SystemPreferences.
// Everything that follows a switch asks here every frame it is shown; nothing keeps a copy.
#include "platform/core/component.h"

namespace sp {

class Button;

// Facts about the player's system that the main passes in.
struct SystemPreferences {
  bool reducedMotion = false;
};

bool ReducedMotion(Engine& engine);
bool ClearCues(Engine& engine);

// A switch of the settings panel: a press stores the opposite of what it shows; its indicator
// shows child 0 while off and child 1 while on.
class DisplaySwitch : public Component {
 public:
  enum class Setting { ReducedMotion, ClearCues };
  Setting setting = Setting::ReducedMotion;
  Object* indicator = nullptr;

  void Start() override;
  void Update() override;
  void Press();
  bool On();
};

}  // namespace sp

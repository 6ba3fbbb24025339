#pragma once
// The developers' star-effect selector: vfxController swaps the effect on screen for the
// chosen star image, effect and background; starFxController is the root of a star effect.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace sp {

class vfxController : public Component {
 public:
  static constexpr int kStarImages = 5;
  // Star-effect list number n (1..5) is element n - 1; one list per star image.
  std::array<std::vector<Template>, kStarImages> listStarFx;
  std::vector<Object*> DesStarFxObjs;  // the effects found on screen by the last PlayStarFX
  // Entry 0 is never made: background effect 0 means none.
  std::vector<Template> listBgFx;
  int32_t currentStarImage = 0;
  int32_t currentStarFx = 0;
  int32_t currentLevel = 0;
  int32_t currentBgFx = 0;

  void Start() override;

  void ChangedStarImage(int i);
  void ChangedStarFX(int i);
  void ChangedLevel(int i);
  void ChangedBgFx(int i);
  // Removes every object tagged "Effects" and makes the chosen background and star effects
  // under this object.
  void PlayStarFX();

 private:
  Object* Make(const std::vector<Template>& list, int32_t index, const std::string& name);
};

class starFxController : public Component {
 public:
  static inline starFxController* myStarFxController = nullptr;  // the last one created

  std::vector<Object*> starFX;  // the effect's stars; the first is shown on enable
  int32_t ea = 0;               // the selector's level
  // Kept with the effect's data; no behaviour reads them.
  int32_t currentEa = 0;
  float delay = 0;
  float currentDelay = 0;
  bool isEnd = false;
  int32_t idStar = 0;

  ~starFxController() override;
  void Awake() override;
  void OnEnable() override;
};

}  // namespace sp

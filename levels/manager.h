#pragma once
// The level controller: turns a level number into a playable level from the design data, has the
// board build its grid, and hands a win to the front end.
#include <cstdint>
#include <string>
#include <vector>

#include "levels/design_records.h"
#include "platform/core/component.h"

namespace sp {

class Manager : public Component {
 public:
  static inline Manager* Instance = nullptr;

  int32_t chooseLevel = 0;
  Object* transParrentLevel = nullptr;
  Object* transBtn = nullptr;
  Template level_Control;
  Template obj_Point_Move;
  const D_Map_Hint* d_Map_Hint = nullptr;
  bool isWin = false;
  int32_t indexHint = 0;
  // Per level, why it cannot be played ("" when it can): from the pack loader.
  std::vector<std::string> levelFaults;

  void Awake() override { Instance = this; }
  ~Manager() override;

  // Whether level `index` exists and is sound; logs one warning naming the fault when not.
  bool CanPlay(int32_t index);
  void LoadLevel(int32_t index);
  void NextLevel();
  void ResetLevel();
  void ChooseLoadLevel(int32_t indexLevel);
  void Check_Win();
  void SetDisLevel();
  // One accepted swipe of the level-1 tutorial.
  void Next_Tutorial();

 private:
  float CurrentCameraSize() const;
  // The analytics event of a level start: vesion + "_PlayLevel_" + the level.
  void PostPlayLevel();
  Object* CurrentLevelObject() const;
  Object* current_ = nullptr;  // the level object laid out last
};

// On the play screen: switches the music to the play track while it is shown.
class CheckCameraSize : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sp

#pragma once
// The back key acts on the topmost shown panel: panels carrying a SystemBack register on
// ManagerBack's stack while shown, and the key runs the top one's action. The same stack tells
// the menu focus its layers: the focus keeps to the top panel and starts on its home button.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/ui_system.h"

namespace sp {

class ManagerBack : public Component, public FocusLayers {
 public:
  static inline ManagerBack* Instance = nullptr;
  std::vector<Object*> ObjCurrent;

  void Awake() override { Instance = this; }
  ~ManagerBack() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void AddListObj(Object& panel);
  void RemoveObj(Object& panel);
  void BtnBack();
  // The shown panel drawn over every other shown panel; null when none is shown.
  Object* TopPanel() const;

  // The focus's layers: the top panel, the objects carrying a SystemBack, their home buttons.
  const Object* TopLayer() const override { return TopPanel(); }
  bool IsLayer(const Object& o) const override;
  Button* Home(const Object& layer) const override;
};

// What the back key does on a panel (SystemBack.indexType); 0 and unlisted codes do nothing.
enum class BackCode : int32_t {
  None = 0,
  OpenLeave = 1,       // the start screen: ask whether to quit
  StayInGame = 2,      // the leave dialog: stay
  BackToStart = 3,     // the pack menu: back to the start screen
  BackFromLevels = 4,  // the level select: back to the start screen
  Pause = 5,           // the play screen: pause
  Resume = 6,          // the pause panel: resume
  Next = 7,            // the win panel: next level
  CloseGift = 8,       // the gift panel: close once received
  CloseShop = 9,       // the shop: close
  CloseReward = 11,    // the coins-received panel: OK
  RateLater = 12,      // the rating prompt: later
};

// On the play screen: the undo key (Z, Ctrl+Z, a gamepad's X) runs the front end's undo while
// the play screen is on top.
class UndoKey : public Component {
 public:
  void Update() override;
};

class SystemBack : public Component {
 public:
  explicit SystemBack(BackCode code = BackCode::None) : indexType(static_cast<int32_t>(code)) {}
  int32_t indexType = 0;
  bool isStart = true;
  // The button that takes the focus when the panel comes on top (its main one); null: none.
  Button* home = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void UnitBack();
};

}  // namespace sp

#pragma once
// The back key acts on the topmost shown panel: panels carrying a SystemBack register on
// ManagerBack's stack while shown, and the key runs the top one's action.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace sp {

class ManagerBack : public Component {
 public:
  static inline ManagerBack* Instance = nullptr;
  std::vector<Object*> ObjCurrent;

  void Awake() override { Instance = this; }
  ~ManagerBack() override;
  void Update() override;

  void AddListObj(Object& panel);
  void RemoveObj(Object& panel);
  void BtnBack();
};

class SystemBack : public Component {
 public:
  explicit SystemBack(int32_t type = 0) : indexType(type) {}
  int32_t indexType = 0;
  bool isStart = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void UnitBack();
};

}  // namespace sp

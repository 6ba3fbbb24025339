#pragma once
// Keeps its object's whole tree alive when another scene loads.
#include "platform/core/component.h"

namespace sp {

class DontDestroyOnLoad : public Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  void Keep();
};

}  // namespace sp

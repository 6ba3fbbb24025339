#pragma once
// A pressable control. Its hit area is the rectSize of its object (or of the child that took the
// hit); a press counts when the pointer goes down and up over the same button, uncovered.
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace sp {

class Button : public Component {
 public:
  bool interactable = true;
  // Listeners run in the order they were added.
  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Click() {
    auto copy = listeners_;  // a listener may add or remove listeners
    for (auto& f : copy) f();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace sp

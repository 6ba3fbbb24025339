/*
 * Switches a component on and off and passes its timed calls and routines to the world, with the
 * component as their owner. Those calls need an object that is already in a world.
 */
#include "platform/core/component.h"

#include "platform/core/world.h"

namespace sp {

Engine& Component::engine() const {
  return world().engine();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  World* w = object_ ? object_->GetWorld() : nullptr;
  if (w) w->Touch();
  // Outside a world or under an inactive object only the flag changes; Object::PropagateActive
  // reads it when the object becomes active.
  if (!w || !object_->ActiveInHierarchy()) return;
  if (e && !enabledCalled_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    enabledCalled_ = true;
    OnEnable();
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::CallOperation(std::string_view name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return false;
  auto op = it->second;  // the operation may register or replace operations
  op();
  return true;
}

void Component::Invoke(std::string_view name, float delay) {
  world().AddInvoke(this, name, delay);
}
void Component::CancelInvoke(std::string_view name) {
  world().CancelInvoke(this, name);
}
void Component::StartRoutine(Routine r) {
  world().AddRoutine(this, std::move(r));
}
void Component::StopAllRoutines() {
  world().StopRoutines(this);
}

}  // namespace sp

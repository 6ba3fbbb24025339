#pragma once
// Components: the game's behaviour, attached to objects. The world calls them in scene order:
// Awake once when first active, OnEnable/OnDisable as active-in-hierarchy changes, Start before
// the first Update, Update every frame, OnTriggerEnter when a contact begins, OnPointerEnter
// when the pointer moves onto the object.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace sp {

class Engine;

class Component {
 public:
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  World& world() const { return *object_->GetWorld(); }
  Engine& engine() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The base has no every-frame work: it notes so, and the world stops calling it. An override
  // does not call it.
  virtual void Update() { noUpdate_ = true; }
  virtual void OnTriggerEnter(Object& /*other*/) {}
  virtual void OnPointerEnter() {}

  // Operations callable by name: timed calls and animation events use these.
  void RegisterOperation(std::string name, std::function<void()> op) {
    operations_[std::move(name)] = std::move(op);
  }
  bool CallOperation(std::string_view name);  // false when no such operation
  // Calls the named operation after `delay` seconds of game time.
  void Invoke(std::string_view name, float delay);
  void CancelInvoke(std::string_view name);
  // Runs a routine owned by this component; it stops when the component is disabled.
  void StartRoutine(Routine r);
  void StopAllRoutines();

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool noUpdate_ = false;       // the base Update ran: there is nothing to call every frame
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace sp

#pragma once
// The world: every live object, the frame's time, timed calls, routines and end-of-frame
// destruction. One frame runs: start + update in scene order, then timed calls, then routines.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace sp {

class Engine;

class World {
 public:
  explicit World(Engine* engine = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }
  Time time;

  // Roots, in scene order. Adding a root runs Awake/OnEnable over its active subtree.
  Object& AddRoot(std::unique_ptr<Object> root);
  Object& CreateRoot(std::string name);
  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
  // A fresh copy of `t` under `parent` (a root when parent is null).
  Object& Instantiate(const Template& t, Object* parent);
  // Destroys at the end of the frame; until then the object is still its parent's child.
  void Destroy(Object& o);
  // Destroys now (scene unloads); no-op for objects outside this world.
  void DestroyImmediate(Object& o);

  // First object in scene order with this name, shown or not; null when none.
  Object* Find(std::string_view name) const;
  // First object with this name that is active in the hierarchy.
  Object* FindShown(std::string_view name) const;
  std::vector<Object*> FindWithTag(std::string_view tag) const;  // active objects only

  // Frame steps, called by the engine in this order.
  void AdvanceTime(float unscaledDt);
  void UpdateComponents();
  void RunTimedCalls();
  void RunRoutines();
  void FlushDestroyed();

  // Unscaled seconds from now until the next timed call or timed routine wait falls due (0 when
  // one is due already); infinity when none waits. Game-time waits stand still at time scale 0.
  double SecondsUntilDue() const;
  // Whether a routine waits for the next frame: it may do something on any frame.
  bool RoutinesWaitFrames() const;

  // Changes whenever the shown tree may have changed: an object added, detached, shown, hidden
  // or marked for destruction, a component added, enabled or disabled. Values are never reused,
  // not even by another world, so a cache keyed on one cannot be fooled.
  uint64_t StructureVersion() const { return version_; }

  // Visits every object in scene order (depth-first, parents before children).
  template <class F>
  void ForEach(F&& f) const {
    for (auto& r : roots_) Visit(*r, f);
  }
  // The same walk over the objects active in the hierarchy only: a hidden object's subtree is
  // skipped whole, so hidden screens cost nothing. `f` must not change the tree.
  template <class F>
  void ForEachShown(F&& f) const {
    for (auto& r : roots_)
      if (r->activeSelf_) VisitShown(*r, f);
  }

 private:
  friend class Component;
  friend class Object;
  template <class F>
  static void Visit(Object& o, F& f) {
    f(o);
    for (size_t i = 0; i < o.children_.size(); ++i) Visit(*o.children_[i], f);
  }
  template <class F>
  static void VisitShown(Object& o, F& f) {
    f(o);
    for (size_t i = 0; i < o.children_.size(); ++i)
      if (o.children_[i]->activeSelf_) VisitShown(*o.children_[i], f);
  }
  void Touch();
  void Remove(Object& o);  // out of the tree and deleted, no callbacks
  void AddInvoke(Component* c, std::string_view name, float delay);
  void CancelInvoke(Component* c, std::string_view name);
  void AddRoutine(Component* c, Routine r);
  void StopRoutines(Component* c);
  void Forget(Component* c);  // drops its timed calls and routines
  void ScheduleResume(Routine& r);

  struct TimedCall {
    Component* owner;
    std::string name;
    double due;
    uint64_t order;
  };
  struct Running {
    Component* owner;
    Routine routine;
    int64_t readyFrame;  // a NextFrame wait resumes on a later frame than it began
  };

  Engine* engine_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Object*> pendingDestroy_;
  std::vector<Object*>* flushing_ = nullptr;  // the batch FlushDestroyed is working through
  std::vector<TimedCall> timed_;
  std::vector<std::unique_ptr<Running>> routines_;
  std::vector<Component*> frameComponents_;  // rebuilt when the structure version changed
  std::vector<Component*> frameUpdaters_;    // those of them with every-frame work
  uint64_t version_;
  uint64_t frameComponentsVersion_ = 0;
  bool startsPending_ = false;  // the list may hold components that have not started
  uint64_t timedOrder_ = 0;
};

}  // namespace sp

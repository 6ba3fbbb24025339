#pragma once
// The engine a game runs in: the world, its services and the frame sequence. Backends (window,
// headless) feed it the frame interval and input, then draw what it produced.
#include <any>
#include <limits>
#include <map>
#include <typeindex>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace sp {

class Engine;
class Store;
class AudioMixer;

// When a system next changes what is shown or calls the game by itself, in unscaled seconds from
// the end of the last frame: a window at rest may sleep until then, and no longer.
struct ComingChange {
  bool now = false;  // it changes something on every frame (an animation moving)
  double seconds = std::numeric_limits<double>::infinity();  // the next step (a key, an event)
};

// A subsystem that runs at fixed points of every frame (UI input, animation, contacts, drawing).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeforeUpdate(Engine&) {}  // after input is taken, before components update
  virtual void AfterUpdate(Engine&) {}   // after components, timed calls and routines
  // What this system will change with no input; a system that changes nothing by itself keeps
  // the default.
  virtual ComingChange NextChange(const Engine&) const { return {}; }
};

class Engine {
 public:
  Engine() = default;
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log log;
  Random random;
  World world{this};
  SceneManager scenes{*this};
  InputSnapshot input;
  Store* store = nullptr;
  AudioMixer* mixer = nullptr;

  Time& time() { return world.time; }

  // Systems run in the order added; the engine does not own them.
  void AddSystem(FrameSystem* s) { systems_.push_back(s); }

  // Outside services (SDK layers) by type; the engine does not own them.
  template <class T>
  void Provide(T* service) {
    services_[typeid(T)] = service;
  }
  template <class T>
  T* Service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : std::any_cast<T*>(it->second);
  }

  // One frame of `unscaledDt` seconds with this frame's input.
  void Frame(float unscaledDt, const InputSnapshot& in);
  // The soonest change any system will make by itself (timed calls and routines: the world's
  // SecondsUntilDue).
  ComingChange NextSystemChange() const;

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  std::vector<FrameSystem*> systems_;
  std::map<std::type_index, std::any> services_;
  bool quitRequested_ = false;
};

}  // namespace sp

#pragma once
// Animation controllers: clips that key position, scale, rotation, opacity and shown state of the
// object or its descendants, events that call a component operation by name at a marked time,
// and a small state machine driven by triggers and integer parameters.
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

struct AnimKey {
  float t;
  float v;
};

struct AnimTrack {
  enum class Prop { PosX, PosY, Scale, ScaleX, ScaleY, Rotation, Opacity, Shown };
  std::string path;  // child names joined by '/', relative to the animator's object; "" = itself
  Prop prop;
  std::vector<AnimKey> keys;  // by time; values between keys are linear (Shown: steps)
};

struct AnimEvent {
  float t;
  std::string operation;  // called on the first component of the animator's object that has it
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::string next;  // state entered when a non-looping clip ends ("" = stay on the last frame)
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

struct AnimTransition {
  std::string from;      // "" = from any state
  std::string trigger;   // "" = no trigger needed
  std::string intParam;  // "" = no integer condition
  int intValue = 0;
  std::string to;
};

class Animator : public Component {
 public:
  std::vector<AnimClip> clips;
  std::vector<AnimTransition> transitions;
  std::string entry;          // state entered when the object is shown
  bool unscaledTime = false;  // runs while game time is frozen

  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool TriggerSet(const std::string& name) const;
  void SetInteger(const std::string& name, int v) { ints_[name] = v; }
  int GetInteger(const std::string& name) const;
  void Play(const std::string& state);
  const std::string& State() const { return state_; }
  float StateTime() const { return t_; }

  void OnEnable() override { Play(entry); }
  // Advanced by the AnimationSystem after the frame's updates.
  void Advance(float dt);
  // What the next advances will change, in the animator's own seconds (game or unscaled time):
  // `now` while a keyed value moves, else the time to the next key that changes one, the next
  // event, the entry of the next clip or a transition whose condition holds (0).
  ComingChange NextChange() const;

 private:
  const AnimClip* Clip(const std::string& name) const;
  void Apply(const AnimClip& c, float t);
  void FireEvents(const AnimClip& c, float from, float to, bool includeFrom);
  bool TakeTransition();
  const AnimTransition* ReadyTransition() const;

  std::map<std::string, bool> triggers_;
  std::map<std::string, int> ints_;
  std::string state_;
  float t_ = 0;
  bool fresh_ = true;  // events at time 0 fire on the first advance
};

class AnimationSystem : public FrameSystem {
 public:
  void AfterUpdate(Engine& e) override;
  // The soonest change of a shown animator, in unscaled seconds; those on game time wait while
  // it is frozen.
  ComingChange NextChange(const Engine& e) const override;

 private:
  std::vector<Animator*> shown_;  // the shown, enabled animators, as of `version_`
  uint64_t version_ = 0;
};

}  // namespace sp

#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace sp {

namespace {
std::atomic<uint64_t> g_versions{0};
}  // namespace

World::World(Engine* engine) : engine_(engine), version_(++g_versions) {}

void World::Touch() {
  version_ = ++g_versions;
}

World::~World() {
  // Drop everything before the routine and timed-call lists the objects' destructors touch.
  roots_.clear();
  routines_.clear();
  timed_.clear();
}

Object& World::AddRoot(std::unique_ptr<Object> root) {
  Object& ref = *root;
  roots_.push_back(std::move(root));
  Touch();
  ref.AttachTo(this);
  return ref;
}

Object& World::CreateRoot(std::string name) {
  return AddRoot(std::make_unique<Object>(std::move(name)));
}

Object& World::Instantiate(const Template& t, Object* parent) {
  std::unique_ptr<Object> copy = t();
  if (parent) return parent->AddChild(std::move(copy));
  return AddRoot(std::move(copy));
}

void World::Destroy(Object& o) {
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  Touch();
  pendingDestroy_.push_back(&o);
}

namespace {

// Drops from `list` every object in `o`'s subtree.
void DropUnder(std::vector<Object*>& list, const Object& o) {
  std::erase_if(list, [&](Object* p) {
    for (Object* q = p; q; q = q->Parent())
      if (q == &o) return true;
    return false;
  });
}

}  // namespace

void World::DestroyImmediate(Object& o) {
  if (o.world_ != this) return;
  if (o.ActiveInHierarchy()) o.PropagateActive(false);
  // Pending destroys of this subtree must not outlive it.
  DropUnder(pendingDestroy_, o);
  if (flushing_) DropUnder(*flushing_, o);
  Remove(o);
}

void World::Remove(Object& o) {
  if (o.Parent()) {
    o.Detach();  // the returned owner deletes it here
    return;
  }
  std::erase_if(roots_, [&](const std::unique_ptr<Object>& r) { return r.get() == &o; });
  Touch();
}

// Linear in the objects destroyed: thousands of hint arrows go in one frame.
void World::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    std::vector<Object*> batch = std::exchange(pendingDestroy_, {});
    // An object under another pending one goes with it.
    std::erase_if(batch, [](Object* p) {
      for (Object* q = p->Parent(); q; q = q->Parent())
        if (q->destroyPending_) return true;
      return false;
    });
    flushing_ = &batch;  // a callback that destroys one of them at once takes it off the batch
    while (!batch.empty()) {
      Object& o = *batch.back();
      batch.pop_back();
      if (o.world_ != this) continue;
      if (o.ActiveInHierarchy()) o.PropagateActive(false);
      if (!pendingDestroy_.empty()) DropUnder(pendingDestroy_, o);
      Remove(o);
    }
    flushing_ = nullptr;
  }
}

Object* World::Find(std::string_view name) const {
  Object* found = nullptr;
  for (auto& r : roots_) {
    if ((found = r->FindDescendant(name))) return found;
  }
  return nullptr;
}

Object* World::FindShown(std::string_view name) const {
  Object* found = nullptr;
  ForEachShown([&](Object& o) {
    if (!found && o.name == name) found = &o;
  });
  return found;
}

std::vector<Object*> World::FindWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  ForEachShown([&](Object& o) {
    if (o.tag == tag) out.push_back(&o);
  });
  return out;
}

void World::AdvanceTime(float dt) {
  time.unscaledDeltaTime = dt;
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += dt;
  time.realtimeSinceStartup += dt;
  time.frameCount += 1;
}

void World::UpdateComponents() {
  if (frameComponentsVersion_ != version_) {
    frameComponents_.clear();
    frameUpdaters_.clear();
    ForEachShown([&](Object& o) {
      if (o.destroyPending_) return;
      for (auto& c : o.components_) {
        if (!c->enabled_) continue;
        frameComponents_.push_back(c.get());
        if (!c->noUpdate_) frameUpdaters_.push_back(c.get());
      }
    });
    frameComponentsVersion_ = version_;
    startsPending_ = true;
  }
  // Components that are new this frame get Start first, then everyone gets Update. A component
  // hidden by an earlier callback this frame is skipped; while the tree is as the list found
  // it, every component on the list is still shown and enabled.
  auto live = [this](const Component* c) {
    return version_ == frameComponentsVersion_ || c->IsActiveAndEnabled();
  };
  if (startsPending_) {
    for (Component* c : frameComponents_) {
      if (!c->started_ && live(c)) {
        c->started_ = true;
        c->Start();
      }
    }
    // Skipped ones were hidden, which changed the tree: the next frame makes a new list.
    startsPending_ = false;
  }
  bool dropped = false;
  for (Component* c : frameUpdaters_) {
    if (c->started_ && live(c)) {
      c->Update();
      dropped = dropped || c->noUpdate_;
    }
  }
  // Components with no every-frame work leave the list, unless the tree changed meanwhile
  // (a component may be gone): then the next frame makes a new one anyway.
  if (dropped && version_ == frameComponentsVersion_)
    std::erase_if(frameUpdaters_, [](const Component* c) { return c->noUpdate_; });
}

void World::AddInvoke(Component* c, std::string_view name, float delay) {
  timed_.push_back({c, std::string(name), time.time + delay, timedOrder_++});
}

void World::CancelInvoke(Component* c, std::string_view name) {
  std::erase_if(timed_, [&](const TimedCall& t) { return t.owner == c && t.name == name; });
}

void World::RunTimedCalls() {
  const uint64_t limit = timedOrder_;  // calls made while running wait for the next frame
  while (true) {
    auto best = timed_.end();
    for (auto it = timed_.begin(); it != timed_.end(); ++it) {
      if (it->order >= limit || it->due > time.time) continue;
      if (best == timed_.end() || it->due < best->due ||
          (it->due == best->due && it->order < best->order))
        best = it;
    }
    if (best == timed_.end()) return;
    Component* owner = best->owner;
    std::string name = std::move(best->name);
    timed_.erase(best);
    owner->CallOperation(name);
  }
}

void World::ScheduleResume(Routine& r) {
  auto& p = r.handle().promise();
  using W = Routine::promise_type::Wait;
  if (p.wait == W::GameSeconds) p.until = time.time + p.seconds;
  if (p.wait == W::UnscaledSeconds) p.until = time.unscaledTime + p.seconds;
}

void World::AddRoutine(Component* c, Routine r) {
  if (r.Done()) return;
  r.handle().resume();
  if (r.Done()) return;
  ScheduleResume(r);
  routines_.push_back(std::make_unique<Running>(Running{c, std::move(r), time.frameCount + 1}));
}

void World::RunRoutines() {
  using W = Routine::promise_type::Wait;
  const size_t count = routines_.size();  // routines started now run from the next frame
  for (size_t k = 0; k < count; ++k) {
    Running& run = *routines_[k];
    if (!run.owner || run.routine.Done()) continue;
    auto& p = run.routine.handle().promise();
    bool ready = false;
    switch (p.wait) {
      case W::NextFrame:
        ready = time.frameCount >= run.readyFrame;
        break;
      case W::GameSeconds:
        ready = time.time >= p.until;
        break;
      case W::UnscaledSeconds:
        ready = time.unscaledTime >= p.until;
        break;
      case W::None:
        ready = true;
        break;
    }
    if (!ready) continue;
    run.routine.handle().resume();
    if (!run.routine.Done()) {
      ScheduleResume(run.routine);
      run.readyFrame = time.frameCount + 1;
    }
  }
  std::erase_if(routines_,
                [](const std::unique_ptr<Running>& r) { return !r->owner || r->routine.Done(); });
}

double World::SecondsUntilDue() const {
  using W = Routine::promise_type::Wait;
  double game = std::numeric_limits<double>::infinity(), unscaled = game;
  for (const TimedCall& t : timed_) game = std::min(game, t.due - time.time);
  for (const auto& r : routines_) {
    if (!r->owner || r->routine.Done()) continue;
    const auto& p = r->routine.handle().promise();
    if (p.wait == W::GameSeconds) game = std::min(game, p.until - time.time);
    if (p.wait == W::UnscaledSeconds) unscaled = std::min(unscaled, p.until - time.unscaledTime);
  }
  double seconds = unscaled;
  if (time.timeScale > 0) seconds = std::min(seconds, game / time.timeScale);
  return std::max(seconds, 0.0);
}

bool World::RoutinesWaitFrames() const {
  using W = Routine::promise_type::Wait;
  for (const auto& r : routines_) {
    if (!r->owner || r->routine.Done()) continue;
    W w = r->routine.handle().promise().wait;
    if (w == W::NextFrame || w == W::None) return true;
  }
  return false;
}

void World::StopRoutines(Component* c) {
  for (auto& r : routines_)
    if (r->owner == c) r->owner = nullptr;
}

void World::Forget(Component* c) {
  StopRoutines(c);
  std::erase_if(timed_, [&](const TimedCall& t) { return t.owner == c; });
}

}  // namespace sp

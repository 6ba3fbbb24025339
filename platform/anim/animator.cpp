/*
 * Plays keyed clips on an object tree and predicts when they will next change something. Advance
 * takes at most one ready transition, moves the clip time, writes sampled track values to the
 * objects and fires the events it passed; an event may call back into Play and replace the state
 * midway. NextChange reads the same state, clip time and fresh flag without altering them, so a
 * change to how Advance steps must be mirrored there. AnimationSystem runs both over the shown
 * animators, caching that list until the world's structure version moves.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/render/graphic.h"

namespace sp {

namespace {

// Walks one child name per '/' part. An empty path yields the root itself, and a part that finds
// no child ends the walk with null.
Object* Resolve(Object& root, const std::string& path) {
  Object* o = &root;
  size_t start = 0;
  while (o && start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    o = o->FindChild(std::string_view(path).substr(start, end - start));
    start = end + 1;
  }
  return o;
}

// Holds the first value before the first key and the last value after the last one. Between keys
// {0, 0} and {0.5, 1}, t = 0.3 gives u = 0.6 and so 0.6; with `step` the earlier key's value
// stands until the next key.
float Sample(const std::vector<AnimKey>& keys, float t, bool step) {
  if (keys.empty()) return 0;
  if (t <= keys.front().t) return keys.front().v;
  for (size_t k = 1; k < keys.size(); ++k) {
    if (t < keys[k].t) {
      if (step) return keys[k - 1].v;
      float span = keys[k].t - keys[k - 1].t;
      float u = span > 0 ? (t - keys[k - 1].t) / span : 1;
      return keys[k - 1].v + (keys[k].v - keys[k - 1].v) * u;
    }
  }
  return keys.back().v;
}

// What a clip changes from time `t` (its events at `t` itself included when `inclusive`) up to
// `end`, in clip seconds from `t`.
ComingChange NextInClip(const AnimClip& c, float t, float end, bool inclusive) {
  ComingChange out;
  auto soon = [&](float at) {
    if (at < t || at > end) return;
    out.seconds = std::min(out.seconds, static_cast<double>(at - t));
  };
  for (const AnimEvent& ev : c.events)
    if (ev.t > t || (inclusive && ev.t == t)) soon(ev.t);
  for (const AnimTrack& tr : c.tracks) {
    const std::vector<AnimKey>& k = tr.keys;
    for (size_t i = 1; i < k.size(); ++i) {
      if (tr.prop == AnimTrack::Prop::Shown) {
        // Steps: shown or hidden flips at the key itself.
        if ((k[i].v >= 0.5f) != (k[i - 1].v >= 0.5f) && k[i].t > t) soon(k[i].t);
        continue;
      }
      if (k[i].v == k[i - 1].v) continue;  // a hold
      // Inside a segment whose ends differ the value moves right now; a later such segment counts
      // from its first key, where the motion begins.
      if (t >= k[i - 1].t && t < k[i].t && k[i - 1].t < end)
        out.now = true;
      else if (k[i - 1].t > t)
        soon(k[i - 1].t);
    }
  }
  return out;
}

}  // namespace

bool Animator::TriggerSet(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

const AnimClip* Animator::Clip(const std::string& name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Writes the clip's pose at 0 at once, but leaves its events to the next Advance, which sees
// `fresh_` and includes time 0.
void Animator::Play(const std::string& state) {
  state_ = state;
  t_ = 0;
  fresh_ = true;
  if (const AnimClip* c = Clip(state_)) Apply(*c, 0);
}

// The first match in list order wins, so earlier transitions have priority. A trigger and an
// integer condition on the same transition must both hold.
const AnimTransition* Animator::ReadyTransition() const {
  for (auto& tr : transitions) {
    if (!tr.from.empty() && tr.from != state_) continue;
    if (!tr.trigger.empty() && !TriggerSet(tr.trigger)) continue;
    if (!tr.intParam.empty() && GetInteger(tr.intParam) != tr.intValue) continue;
    if (tr.trigger.empty() && tr.intParam.empty()) continue;  // would fire forever
    // Without this an integer condition that stays true would restart the state on every advance.
    // A trigger may re-enter the current state, since taking it clears it.
    if (tr.to == state_ && tr.trigger.empty()) continue;      // already there
    return &tr;
  }
  return nullptr;
}

bool Animator::TakeTransition() {
  const AnimTransition* tr = ReadyTransition();
  if (!tr) return false;
  if (!tr->trigger.empty()) triggers_[tr->trigger] = false;
  Play(tr->to);
  return true;
}

ComingChange Animator::NextChange() const {
  ComingChange out;
  const AnimClip* c = Clip(state_);
  // A clip just entered fires its events at 0 and a ready transition is taken on the next advance.
  if (ReadyTransition() || (c && fresh_)) {
    out.seconds = 0;
    return out;
  }
  if (!c) return out;
  // A loop without a positive length is treated as a clip that plays once, as in Advance.
  if (!c->loop || c->length <= 0) {
    if (t_ >= c->length) return out;  // it stands on its last frame
    out = NextInClip(*c, t_, c->length, false);
    if (!c->next.empty()) out.seconds = std::min(out.seconds, static_cast<double>(c->length - t_));
    return out;
  }
  out = NextInClip(*c, t_, c->length, false);
  if (!out.now) {
    // Round the end of the loop to its start, where a track may jump back to its first value.
    const double toStart = c->length - t_;
    for (const AnimTrack& tr : c->tracks)
      if (!tr.keys.empty() && tr.keys.front().v != tr.keys.back().v)
        out.seconds = std::min(out.seconds, toStart);
    // Keys and events before `t_` come round again after the wrap. With length 1 and `t_` 0.75, an
    // event at 0.25 is 0.25 + 0.25 = 0.5 away. Time 0 is included because Advance fires it on
    // wrapping.
    ComingChange wrapped = NextInClip(*c, 0, t_, true);
    out.seconds = std::min(out.seconds, wrapped.seconds + toStart);
  }
  return out;
}

void Animator::Advance(float dt) {
  TakeTransition();
  const AnimClip* c = Clip(state_);
  if (!c) return;
  float from = t_;
  bool includeFrom = fresh_;
  fresh_ = false;
  t_ += dt;
  // The positive length matters: the wrap subtracts it until `t_` drops below it, which would
  // never end with 0.
  if (c->loop && c->length > 0) {
    if (t_ >= c->length) {
      FireEvents(*c, from, c->length, includeFrom);
      while (t_ >= c->length) t_ -= c->length;
      FireEvents(*c, 0, t_, true);
    } else {
      FireEvents(*c, from, t_, includeFrom);
    }
    Apply(*c, t_);
    return;
  }
  float end = std::min(t_, c->length);
  // The pose goes first so that an event that plays another clip keeps that clip's starting pose;
  // applied afterwards, this clip's values would overwrite it. Once the clip has ended, the range
  // from `from` to `end` is empty and no event repeats.
  Apply(*c, end);
  FireEvents(*c, from, end, includeFrom);  // may change state (an event can Play another clip)
  // Chains only if the events left this clip in place. The next clip starts at 0; time past the
  // end is not carried over.
  if (Clip(state_) == c && t_ >= c->length && !c->next.empty() && state_ == c->name) Play(c->next);
}

void Animator::FireEvents(const AnimClip& c, float from, float to, bool includeFrom) {
  const std::string state = state_;
  for (auto& ev : c.events) {
    // The start is normally excluded, because an event there already fired as the end of the
    // previous advance.
    bool in = includeFrom ? (ev.t >= from && ev.t <= to) : (ev.t > from && ev.t <= to);
    if (!in) continue;
    for (auto& comp : object().Components())
      if (comp->CallOperation(ev.operation)) break;
    if (state_ != state || !IsActiveAndEnabled()) return;  // the event moved us on
  }
}

void Animator::Apply(const AnimClip& c, float t) {
  using P = AnimTrack::Prop;
  for (auto& tr : c.tracks) {
    Object* o = Resolve(object(), tr.path);
    if (!o) continue;
    float v = Sample(tr.keys, t, tr.prop == P::Shown);
    switch (tr.prop) {
      case P::PosX:
        o->localPosition.x = v;
        break;
      case P::PosY:
        o->localPosition.y = v;
        break;
      case P::Scale:
        o->localScale = {v, v};
        break;
      case P::ScaleX:
        o->localScale.x = v;
        break;
      case P::ScaleY:
        o->localScale.y = v;
        break;
      case P::Rotation:
        o->localRotation = v;
        break;
      case P::Opacity:
        if (auto* s = o->Get<Sprite>()) s->color.a = v;
        if (auto* tx = o->Get<Text>()) tx->color.a = v;
        break;
      case P::Shown:
        o->SetActive(v >= 0.5f);
        break;
    }
  }
}

void AnimationSystem::AfterUpdate(Engine& e) {
  // Walking the whole tree and casting each component is done only after a structure change, not
  // on every frame.
  if (version_ != e.world.StructureVersion()) {
    shown_.clear();
    e.world.ForEachShown([&](Object& o) {
      for (auto& c : o.Components())
        if (auto* a = dynamic_cast<Animator*>(c.get()); a && a->Enabled()) shown_.push_back(a);
    });
    version_ = e.world.StructureVersion();
  }
  const Time& t = e.world.time;
  // An event may hide animators further down the list; until one changes the tree, all are live.
  for (Animator* a : shown_)
    if (version_ == e.world.StructureVersion() || a->IsActiveAndEnabled())
      a->Advance(a->unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

ComingChange AnimationSystem::NextChange(const Engine& e) const {
  ComingChange out;
  auto add = [&](const Animator& a) {
    ComingChange c = a.NextChange();
    const float scale = e.world.time.timeScale;
    // Game time frozen: only what the next advance does at once (a transition, a clip's start).
    if (!a.unscaledTime && scale <= 0) {
      // With no game time passing, a wait above 0 never runs down, so only a change due at exactly
      // 0 counts.
      if (c.seconds == 0) out.seconds = 0;
      return;
    }
    out.now = out.now || c.now;
    // Game seconds become unscaled ones: 0.4 at a time scale of 0.5 takes 0.8.
    out.seconds = std::min(out.seconds, a.unscaledTime ? c.seconds : c.seconds / scale);
  };
  // This method is const and cannot refresh the list, so a stale one is bypassed by walking the
  // tree.
  if (version_ == e.world.StructureVersion()) {
    for (const Animator* a : shown_)
      if (a->IsActiveAndEnabled()) add(*a);
    return out;
  }
  e.world.ForEachShown([&](Object& o) {
    for (auto& c : o.Components())
      if (auto* a = dynamic_cast<Animator*>(c.get()); a && a->Enabled()) add(*a);
  });
  return out;
}

}  // namespace sp

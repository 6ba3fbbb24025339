/*
 * Keeps the object tree: transforms, parent and child links, draw order, and the delivery of
 * Awake, OnEnable and OnDisable. A parent owns its children and components, while parent_ and
 * world_ are plain back pointers. World transforms are worked out on each call by walking up the
 * parents. AddChild and SetActive touch the world and then let PropagateActive walk the subtree,
 * where the flags awoken_ and enabledCalled_ keep a callback from being delivered twice.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace sp {

// Undoes x' = a*x + c*y + tx and y' = b*x + d*y + ty. With a = 2, d = 4, tx = 6, ty = 8 and no b
// or c, the result has a = 0.5, d = 0.25, tx = -3, ty = -2. A matrix that flattens the plane has
// no inverse and gives a default Affine.
Affine Affine::Inverse() const {
  float det = a * d - b * c;
  if (det == 0) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Trs(Vec3 pos, float degrees, Vec2 scale) {
  float r = degrees * kPi / 180.0f;
  float cs = std::cos(r), sn = std::sin(r);
  // Scale applies first, then rotation, then the move: at 90 degrees with scale (2, 3) and no
  // offset, (1, 0) lands on (0, 2).
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() {
  // Children first, then our components, so no component outlives the objects it may point to.
  children_.clear();
  if (world_)
    for (auto& c : components_) world_->Forget(c.get());
  components_.clear();
}

Affine Object::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through the innermost transform first.
  for (const Object* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Object::WorldPosition() const {
  if (!parent_) return localPosition;
  Vec2 p = parent_->WorldMatrix().Apply(localPosition.xy());
  float z = localPosition.z;
  // Depth is not part of the matrix: z values simply add up along the parents, untouched by scale
  // or rotation.
  for (const Object* o = parent_; o; o = o->parent_) z += o->localPosition.z;
  return {p.x, p.y, z};
}

void Object::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    localPosition = p;
    return;
  }
  // The reverse of WorldPosition: x and y go through the parent's inverse, and the parents' z
  // values are subtracted.
  Vec2 l = parent_->WorldMatrix().Inverse().Apply(p.xy());
  float z = p.z;
  for (const Object* o = parent_; o; o = o->parent_) z -= o->localPosition.z;
  localPosition = {l.x, l.y, z};
}

float Object::WorldRotation() const {
  float r = localRotation;
  for (const Object* p = parent_; p; p = p->parent_) r += p->localRotation;
  return r;
}

Object* Object::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

int Object::SiblingIndex() const {
  if (!parent_) return 0;
  for (int i = 0; i < parent_->ChildCount(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return -1;
}

namespace {
int Depth(const Object* o) {
  int d = 0;
  for (; o->Parent(); o = o->Parent()) ++d;
  return d;
}

int RootIndex(const Object& root) {
  // Outside a world a root has no position, so it counts as 0.
  if (World* w = root.GetWorld()) {
    const auto& roots = w->Roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == &root) return static_cast<int>(i);
  }
  return 0;
}
}  // namespace

// True when this object comes later than the other in a walk that visits parents before children
// and siblings in order. Both are first raised to the same depth, then climb together until they
// share a parent, where the sibling order decides. An object is not after itself or anything in
// another world.
bool Object::DrawnAfter(const Object& other) const {
  if (this == &other || world_ != other.world_) return false;
  const Object* a = this;
  const Object* b = &other;
  int da = Depth(a), db = Depth(b);
  // A descendant comes after its ancestor.
  for (; da > db; --da)
    if ((a = a->parent_) == b) return true;
  for (; db > da; --db)
    if ((b = b->parent_) == a) return false;
  while (a->parent_ != b->parent_) {
    a = a->parent_;
    b = b->parent_;
  }
  // Both are roots here, and SiblingIndex gives 0 for any root, so the world's list decides.
  if (!a->parent_) return RootIndex(*a) > RootIndex(*b);
  return a->SiblingIndex() > b->SiblingIndex();
}

Object& Object::AddChild(std::unique_ptr<Object> child) {
  // Taken before the move below empties the pointer.
  Object& ref = *child;
  if (child->world_) child->world_->Touch();  // it may come from a world's tree
  child->parent_ = this;
  children_.push_back(std::move(child));
  if (world_) {
    world_->Touch();
    // The whole subtree must know its world before any callback runs, since callbacks may use it.
    ref.SetWorldRecursive(world_);
    if (ref.ActiveInHierarchy()) ref.PropagateActive(true);
  }
  return ref;
}

Object& Object::AddChild(std::string childName) {
  return AddChild(std::make_unique<Object>(std::move(childName)));
}

// Hands ownership to the caller. A root has no parent to leave, so it gives null; world_ is left
// as it was.
std::unique_ptr<Object> Object::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  // From the back: a frame's destroys go last first, so a long list is emptied in linear time.
  for (auto it = siblings.end(); it != siblings.begin();) {
    if ((--it)->get() == this) {
      std::unique_ptr<Object> self = std::move(*it);
      siblings.erase(it);
      parent_ = nullptr;
      if (world_) world_->Touch();
      return self;
    }
  }
  return nullptr;
}

Object* Object::FindChild(std::string_view n) const {
  for (auto& c : children_)
    if (c->name == n) return c.get();
  return nullptr;
}

// Depth first, starting with this object itself; among equal names the first one in tree order
// wins.
Object* Object::FindDescendant(std::string_view n) {
  if (name == n) return this;
  for (auto& c : children_)
    if (Object* f = c->FindDescendant(n)) return f;
  return nullptr;
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  if (world_) world_->Touch();
  // Under an inactive parent both values are false, so only the object's own flag changes and no
  // callback runs.
  bool now = ActiveInHierarchy();
  if (world_ && was != now) PropagateActive(now);
}

void Object::AddComponent(std::unique_ptr<Component> c) {
  Component* ref = c.get();
  ref->object_ = this;
  components_.push_back(std::move(c));
  if (world_) world_->Touch();
  if (world_ && ActiveInHierarchy()) {
    ref->awoken_ = true;
    ref->Awake();
    // Awake may have disabled the component, hidden the object or already caused OnEnable, so each
    // condition is read afresh.
    if (ref->enabled_ && !ref->enabledCalled_ && ActiveInHierarchy()) {
      ref->enabledCalled_ = true;
      ref->OnEnable();
    }
  }
}

void Object::PropagateActive(bool nowActive) {
  // Callbacks may show, hide or add objects; indices keep the walk valid.
  for (size_t k = 0; k < components_.size(); ++k) {
    Component* c = components_[k].get();
    if (nowActive) {
      // An earlier callback may have hidden the object again; the rest of the walk would then be
      // out of date.
      if (!ActiveInHierarchy()) return;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enabledCalled_ && ActiveInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    } else if (c->enabledCalled_) {
      // Cleared before the callback, so a nested change made inside OnDisable does not deliver it
      // again.
      c->enabledCalled_ = false;
      world_->StopRoutines(c);
      c->OnDisable();
    }
  }
  for (size_t k = 0; k < children_.size(); ++k) {
    Object* ch = children_[k].get();
    // A child that is switched off itself was inactive before and stays so, hence nothing below it
    // changes.
    if (ch->activeSelf_) ch->PropagateActive(nowActive);
  }
}

void Object::SetWorldRecursive(World* w) {
  world_ = w;
  for (auto& c : children_) c->SetWorldRecursive(w);
}

void Object::AttachTo(World* w) {
  SetWorldRecursive(w);
  if (ActiveInHierarchy()) PropagateActive(true);
}

}  // namespace sp

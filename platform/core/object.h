#pragma once
// The scene tree: objects with a name, a tag, an own active flag, an ordered child list and a
// transform, carrying components. Child order is stable: game code addresses fixed child slots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sp {

class Component;
class World;

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const;
  static Affine Trs(Vec3 pos, float degrees, Vec2 scale);
};

class Object {
 public:
  explicit Object(std::string name = {});
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string tag;

  // Transform, relative to the parent.
  Vec3 localPosition;
  float localRotation = 0;  // degrees about the screen normal, counter-clockwise
  Vec2 localScale{1, 1};
  // Size of the object's rectangle (UI controls, hit areas), in the parent's units. 0 = none.
  Vec2 rectSize;

  Affine LocalMatrix() const { return Affine::Trs(localPosition, localRotation, localScale); }
  Affine WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  float WorldRotation() const;
  // Rotates by `degrees` about the screen normal through the object's own origin.
  void Rotate(float degrees) { localRotation += degrees; }

  // Hierarchy.
  Object* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* Child(int index) const;  // null when out of range
  int SiblingIndex() const;
  // True when this object comes after `other` in scene order (depth first, children after their
  // parent), that is, when it is drawn over it. Objects of different worlds compare false.
  bool DrawnAfter(const Object& other) const;
  // Takes ownership of `child` (detached) and appends it. Runs enable callbacks when the new
  // parent is active in the hierarchy of a live world.
  Object& AddChild(std::unique_ptr<Object> child);
  Object& AddChild(std::string childName);
  // Detaches and returns ownership (no callbacks are run).
  std::unique_ptr<Object> Detach();
  Object* FindChild(std::string_view childName) const;  // direct children only
  Object* FindDescendant(std::string_view n);           // depth-first, self included

  // Active state: the own flag and active-in-hierarchy (all ancestors active too).
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Components, kept in the order they were added.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponent(std::move(c));
    return ref;
  }
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  void AddComponent(std::unique_ptr<Component> c);

  World* GetWorld() const { return world_; }
  bool DestroyPending() const { return destroyPending_; }

 private:
  friend class World;
  void AttachTo(World* w);
  void PropagateActive(bool nowActive);
  void SetWorldRecursive(World* w);

  Object* parent_ = nullptr;
  World* world_ = nullptr;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// A template is a builder that makes a detached object tree; World::Instantiate puts a fresh
// copy under a parent.
using Template = std::function<std::unique_ptr<Object>()>;

}  // namespace sp

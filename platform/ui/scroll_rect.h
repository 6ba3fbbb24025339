#pragma once
// A scroll view: the object's rectSize is the viewport, `content` is the container it moves.
// A press that begins over the viewport (or anything inside it) becomes a drag only once the
// pointer has moved beyond `dragThreshold`, so a tap on a button inside the content still clicks;
// a drag cancels the button's press. After release the content coasts with `velocity`.
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace sp {

class ScrollRect : public Component {
 public:
  using Listener = std::function<void()>;

  Object* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second of coasting
  float dragThreshold = 10;         // screen pixels
  Vec2 velocity;                    // content units per second

  // Called in the order added: begin once, move on every frame the pointer moves while dragging
  // (after the content has followed it), end on release.
  std::vector<Listener> onBeginDrag, onDrag, onEndDrag;

  bool Dragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }

  void Update() override;
  void OnDisable() override;

 private:
  bool PressedOverViewport() const;
  void MoveContent(Vec2 pointerDelta, float dt);
  void EndGesture();

  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressPointer_;
  Vec2 lastPointer_;
  Vec3 lastSeen_;  // content position when this view last looked at it
};

}  // namespace sp

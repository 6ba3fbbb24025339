/*
 * Each helper adds to an object and returns a reference to what it made, so calls nest: a node
 * first, then its picture, then a button on that picture.
 */
#pragma once
// Small helpers for assembling scene hierarchies in code.
#include <memory>
#include <string>

#include "platform/render/graphic.h"
#include "platform/ui/button.h"

namespace sp::kit {

inline Object& Node(Object& parent, std::string name, Vec2 pos = {}, Vec2 rect = {}) {
  Object& o = parent.AddChild(std::move(name));
  o.localPosition = {pos.x, pos.y, 0};
  o.rectSize = rect;
  return o;
}

inline Sprite& Picture(Object& o, Mesh mesh, Color tint = {}, int order = 0) {
  return o.Add<Sprite>(Share(std::move(mesh)), tint, order);
}

inline Text& Label(Object& parent, std::string name, std::string text, float size, Vec2 pos,
                   Color color, bool bold = false, TextAlign align = TextAlign::Center) {
  Object& o = Node(parent, std::move(name), pos);
  return o.Add<Text>(std::move(text), size, color, align, bold);
}

// A control that takes pointer hits over its rectangle.
inline Button& MakeButton(Object& o) {
  // An existing sprite becomes the hit area; otherwise an invisible rectangle is built from
  // rectSize, so set the size and picture before calling this.
  if (auto* s = o.Get<Sprite>()) {
    s->raycastTarget = true;
  } else {
    auto& hit = o.Add<Sprite>(Share(shapes::Rect(o.rectSize, {0, 0, 0, 0})));
    hit.raycastTarget = true;
  }
  return o.Add<Button>();
}

}  // namespace sp::kit

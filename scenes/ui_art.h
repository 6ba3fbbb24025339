#pragma once
// Icons and buttons of the menus, drawn by code (reference pixels).
#include <string>

#include "platform/render/mesh.h"
#include "scenes/art.h"

namespace sp::art {

enum class Icon {
  Pause,
  Reload,
  Home,
  Play,
  Gear,
  Bulb,
  Close,
  MusicNote,
  Speaker,
  Plus,
  Trophy,
  Share,
  Heart,
  Back,
  Bag,
  Undo
};

// A glyph centred on the origin, about `size` across.
Mesh IconMesh(Icon icon, float size, Color c);
// A round button face with an icon.
Mesh RoundButton(float radius, Color face, Color rim, Icon icon);
// A pill-shaped button face.
Mesh PillButton(Vec2 size, Color face, Color rim);
// A full-screen dim layer that also takes the pointer, so nothing behind a dialog is pressed.
Mesh Dim(float alpha);
// A gift box.
Mesh GiftBox(float size);
// A slash over a glyph, for the off state of a switch.
Mesh Slash(float size, Color c);

}  // namespace sp::art

#pragma once
// The game's pictures, drawn by code: palette and mesh builders shared by the scenes.
#include "platform/render/mesh.h"

namespace sp::art {

namespace palette {
inline const Color kSkyTop = Rgb(0x6ec6f0);
inline const Color kSkyBottom = Rgb(0xc9f0ff);
inline const Color kGold = Rgb(0xffc93c);
inline const Color kGoldDark = Rgb(0xe59a16);
inline const Color kCream = Rgb(0xfff6e0);
inline const Color kInk = Rgb(0x3b2f5c);
inline const Color kPink = Rgb(0xff7aa2);
inline const Color kGreen = Rgb(0x6fd36f);
inline const Color kGreenDark = Rgb(0x3fa24a);
inline const Color kWhite = Rgb(0xffffff);
inline const Color kShade = Rgb(0x000000, 0.18f);
}  // namespace palette

Mesh Background(Vec2 size, Color top, Color bottom);
// A rounded panel with a darker rim below it, like a raised card.
Mesh Card(Vec2 size, float radius, Color face, Color rim, float rimDepth);
Mesh Coin(float radius);
Mesh StarBadge(float radius, Color fill, Color outline);
Mesh PawPrint(float size, Color c);
// A few soft clouds across a width, for the menus' sky.
Mesh Clouds(float width, float height, unsigned seed);

}  // namespace sp::art

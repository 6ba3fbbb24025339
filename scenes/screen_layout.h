#pragma once
// The layout of the screen shown now, read from the scene for the layout rules: the controls
// the player can press, the banner's strip, and what must never cover the slide board's tiles.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "scenes/screen_layout_rules.h"

namespace sp {

// The shown controls no other covers, as reference-screen boxes; a control wholly off the
// screen (a level button of a page not shown) is not shown and not listed.
std::vector<LayoutBox> PressableBoxes(const World& world);
// The shown lines of text under the shown object `overlay` that no button owns, as their
// estimated boxes: an overlay's words (the tutorial's) must leave every control clear.
std::vector<LayoutBox> TextBoxesUnder(const World& world, std::string_view overlay);
// The strip kept for the banner at the foot of the reference screen.
LayoutBox BannerBox();
// The drawn box of the shown slide board's tiles; none (w = 0) when no board is shown.
LayoutBox TilesBox(const World& world);

// Every fault of the screen shown now over kCheckedWindows: a line per fault of LayoutFaults
// with the windows it shows in ("btnDaily lies under the banner at 360x640 450x800 ..."), and
// a line of the tutorial over a control or past the screen's edge ("TutorialText runs over
// btnUndo"), and a shown stuck notice over the tiles ("objStuck covers the tiles").
std::vector<std::string> ScreenLayoutFaults(const World& world);

}  // namespace sp

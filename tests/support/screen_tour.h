#pragma once
// A session over the game's screens for the drawing tests: the start screen, the level select
// and a page flip both ways, the slides of level 1 collecting its stars, the win panel, level 2
// and its pause panel.

namespace sp::test {

inline constexpr const char* kScreenTour = R"(frames 40
tap btnMenu
frames 50
swipe left
frames 50
swipe right
frames 40
key back
frames 40
tap btnPlayNow
frames 60
swipe left
frames 12
swipe down
frames 8
swipe right
frames 12
swipe up
frames 12
wait 2.5
expect shown objWin
tap btnNext
frames 60
tap btnEnbPauseGamePlay
frames 40
)";

}  // namespace sp::test

#pragma once
// The portrait window's first size, shared by the game and the bare baseline program so that
// both open the same window.

namespace sp {

// 9:16, at most 450 x 800, and no taller than 90 % of the usable height of the first display.
// Needs SDL's video subsystem.
void FitPortraitWindow(int& width, int& height);

constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;

}  // namespace sp

#pragma once
// The browser's main loop. A browser will not let a program sleep, so the page calls us back:
// on each display frame (requestAnimationFrame) while the picture moves fast or the player acts,
// after a timer for slow idle animations and timed changes, and not at all while the picture is
// still, until an input (the same frame rules as the desktop loop, window_frames.h). Each call
// takes input, runs one update, redraws when the picture changed, and hands the files a frame
// changed to the page to keep in IndexedDB.
#include <memory>

#include "platform/core/application.h"
#include "platform/sdl/sdl_window.h"

namespace sp {

// Starts the loop and returns at once; the loop owns the application and the window from then
// on. A quit request (the back key on the title screen) stops it and tells the page, which
// cannot close its tab.
void StartBrowserLoop(std::unique_ptr<Application> app, std::unique_ptr<SdlWindow> window);

// The application the loop runs, or null before it starts: for the page's hooks.
Application* BrowserLoopApplication();

struct BrowserLoopCounts {
  int run = 0, drawn = 0;  // frames run and frames drawn since the loop started
};
BrowserLoopCounts BrowserLoopFrameCounts();

}  // namespace sp

#pragma once
// The browser's main loop: the page calls us once per display frame (requestAnimationFrame), as
// a browser will not let a program sleep. Each call takes input, runs one update, redraws when
// the picture changed, and hands the files a frame changed to the page to keep in IndexedDB.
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

}  // namespace sp

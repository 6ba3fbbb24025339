#pragma once
// The desktop main loop: input, one update, a redraw only when the picture changed, then sleep
// until the next frame is due.
#include <string>

#include "platform/core/application.h"
#include "platform/sdl/sdl_window.h"

namespace sp {

struct WindowLoopOptions {
  int maxFrames = 0;            // 0: until the window closes or the game quits
  bool markFirstFrame = false;  // print "first-frame <seconds since process start>"
  // Print "screen NAME <seconds since process start>" after the first frame drawn with the
  // object NAME shown (start-up figures of a given screen).
  std::string markScreen;
  // Print "frames N drawn M renderer NAME video DRIVER" when the loop ends.
  bool frameStats = false;
  // Print "present-intervals n N p5 A p50 B p99 C" when the loop ends: milliseconds between
  // presents the pacer spaced (no wait for a change or an input between them), after the first
  // `intervalsAfter` seconds of the loop.
  bool presentIntervals = false;
  double intervalsAfter = 0;
  std::string shotPath;  // save the window's picture here when the loop ends
};

int RunWindowLoop(Application& app, SdlWindow& window, const WindowLoopOptions& options = {});

}  // namespace sp

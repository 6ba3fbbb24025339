#pragma once
// Saving what the screen shows, for the screenshot keys. The application provides one backed by
// the window or the off-screen renderer (Engine::Provide); the game looks it up by type.
#include <string>

namespace sp {

struct ScreenCapture {
  virtual ~ScreenCapture() = default;
  // Writes the last drawn frame as a PNG file; false when it could not be written.
  virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace sp

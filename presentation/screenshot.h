#pragma once
// The developers' screenshot key: space saves what the screen shows as
// "<folder>/<frame> shot.png", the frame counter zero-padded to four digits.
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace sp {

class Engine;

class Cmh : public Component {
 public:
  std::string folder = "ScreenshotFolder";
  int32_t frameRate = 1;
  bool snap = false;
  float timecheck = 0;

  void Start() override;
  void Update() override;
  // Saves one screenshot now.
  void sC();
  void stop();
};

// The older screenshot key: the same capture, with only a folder.
class cmh : public Component {
 public:
  std::string folder = "ScreenshotFolder";

  void Start() override;
  void Update() override;
};

// "{0}/{1:D04} shot.png": `folder`, "/", the frame zero-padded to at least four digits.
std::string ScreenshotPath(const std::string& folder, int64_t frame);
// Creates `folder` (relative to the working directory) when missing; a failure is logged.
void MakeScreenshotFolder(Engine& engine, const std::string& folder);
// Saves the screen under ScreenshotPath for this frame through the ScreenCapture service.
void SaveScreenshot(Engine& engine, const std::string& folder);

}  // namespace sp

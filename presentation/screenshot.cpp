/*
 * Names, creates the folder for and saves screenshots. Both components make their folder in Start
 * and save on space through the same free functions, so they differ only in the folder they hold.
 * Failures end in a logged warning and are not returned to the caller.
 */
#include "presentation/screenshot.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/file_system.h"
#include "presentation/screen_capture.h"

namespace sp {

std::string ScreenshotPath(const std::string& folder, int64_t frame) {
  char number[32];
  // The width is a minimum: 7 becomes 0007, while 12345 is printed in full.
  std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(frame));
  return folder + "/" + number + " shot.png";
}

void MakeScreenshotFolder(Engine& engine, const std::string& folder) {
  std::string reason;
  if (!MakeFolder(folder, &reason))
    engine.log.Warning("screenshots: cannot create the folder \"" + folder + "\": " + reason);
}

void SaveScreenshot(Engine& engine, const std::string& folder) {
  // Built before the service is looked up, because both warnings name the file.
  std::string path = ScreenshotPath(folder, engine.time().frameCount);
  auto* capture = engine.Service<ScreenCapture>();
  if (!capture) {
    engine.log.Warning("screenshots: no screen capture to save \"" + path + "\"");
    return;
  }
  if (!capture->SavePng(path)) engine.log.Warning("screenshots: cannot save \"" + path + "\"");
}

void Cmh::Start() {
  MakeScreenshotFolder(engine(), folder);
}

void Cmh::Update() {
  if (engine().input.KeyDown(Key::Space)) SaveScreenshot(engine(), folder);
}

void Cmh::sC() {
  SaveScreenshot(engine(), folder);
  snap = true;
}

void Cmh::stop() {
  snap = false;
}

void cmh::Start() {
  MakeScreenshotFolder(engine(), folder);
}

void cmh::Update() {
  if (engine().input.KeyDown(Key::Space)) SaveScreenshot(engine(), folder);
}

}  // namespace sp

#pragma once
// What the game adds to the scripted-session language and to screenshots: the `print sounds`
// `print events` and `print layout` subjects, the panels `print shown` lists, and a capture of what
// it shows.
#include <string>

#include "audio/sound_log.h"
#include "platform/core/application.h"
#include "platform/headless/session_runner.h"
#include "platform/render/draw_list.h"
#include "presentation/screen_capture.h"
#include "scenes/game.h"

namespace sp {

// The session hooks of `game`. `sounds` is provided to the engine for `print sounds` and must
// outlive the game, whose teardown may still play sounds. `frame`, `renderer` and `shotsDir`
// are left to the caller.
SessionHooks GameSessionHooks(Game& game, SoundLog& sounds);

// Saves what `app` shows now through `renderer`; both are set once they are up, and until
// then a screenshot fails.
class DrawnCapture final : public ScreenCapture {
 public:
  bool SavePng(const std::string& path) override;

  Application* app = nullptr;
  Renderer* renderer = nullptr;

 private:
  DrawList list_;
};

}  // namespace sp

#pragma once
// The game assembled: the engine with its frame systems, the store, the audio mixer, the content
// and the scenes. Both backends (window and headless) drive this same object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/draw_list.h"
#include "platform/sdk/sdk_suite.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"
#include "scenes/content.h"

namespace sp {

struct GameOptions {
  std::string contentDir;
  std::string storePath;
  uint64_t seed = 1;
  bool reset = false;      // overrides the content's development switches for this run
  bool unlockAll = false;
  std::string firstScene = "Loading";
  std::string packPath;  // empty: the default pack
  int startLevel = 0;    // > 0: start this level as soon as the game is shown
  SdkOptions sdk;        // how the local outside SDKs behave
  long long startEpoch = 0;  // local date and time at start, seconds since the epoch
  // With firstScene "DesignSlide": the level of the pack laid out, and where its btn_Creat_Hint
  // saves DLevel (empty: nowhere).
  int designLevel = 0;
  std::string dLevelPath;
};

class Game : public Application {
 public:
  // Loads content. On a fault returns null and sets `error` to one line.
  static std::unique_ptr<Game> Create(const GameOptions& options, std::unique_ptr<AudioMixer> mixer,
                                      std::string* error);
  // Opens the store and shows the first scene; the log's sinks are attached by then.
  void Start();
  ~Game() override;

  Engine& engine() override { return engine_; }
  const GameContent& content() const { return content_; }
  AudioMixer& mixer() { return *mixer_; }

  void Frame(float dt, const InputSnapshot& in) override;
  // What the screen shows now.
  void Draw(DrawList& out) const override;

  SdkSuite& sdk() { return *sdk_; }

  // Runs after every frame (the headless backend pulls the mixed audio here).
  std::function<void(float dt)> afterFrame;

 private:
  Game() = default;

  GameOptions options_;
  GameContent content_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<AudioMixer> mixer_;
  UiSystem ui_;
  AnimationSystem animation_;
  ContactSystem contacts_;
  std::unique_ptr<SdkSuite> sdk_;  // outlives the engine's objects, which call it to the end
  Engine engine_;  // last: its objects go before the systems and services they use
};

}  // namespace sp

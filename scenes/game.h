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
#include "presentation/display_settings.h"
#include "presentation/screen_capture.h"
#include "scenes/content.h"

namespace sp {

struct GameOptions {
  std::string contentDir;
  uint64_t seed = 1;
  bool reset = false;  // overrides the content's development switches for this run
  bool unlockAll = false;
  std::string firstScene = "Loading";
  std::string packPath;  // empty: the default pack
  int startLevel = 0;    // > 0: start this level as soon as the game is shown
  bool devAids = false;  // the developers' frame-rate readout, screenshot key and effect selector
  long long startEpoch = 0;  // local date and time at start, seconds since the epoch
  // The system asks for reduced motion (a browser's prefers-reduced-motion): the game's
  // "Reduced motion" follows it until the player sets the switch.
  bool prefersReducedMotion = false;
  // With firstScene "DesignSlide": the level of the pack laid out, and where its btn_Creat_Hint
  // saves DLevel (empty: nowhere).
  int designLevel = 0;
  std::string dLevelPath;
};

// The services a run's backends provide, chosen by the main and handed to Game::Create. The store
// and the SDK layers are opened by Game::Start, once the log's sinks are attached, since both log
// what they find; the SDK layers also need the engine they serve.
struct Platform {
  using StoreOpener = std::function<std::unique_ptr<Store>(Log& log)>;
  using SdkOpener = std::function<std::unique_ptr<SdkSuite>(Engine& engine)>;

  StoreOpener store;                  // null: the progress is kept in memory for this run
  std::unique_ptr<AudioMixer> mixer;  // null: silence
  SdkOpener sdks;                     // null: the local SDKs with their default options
  ScreenCapture* capture = nullptr;  // the screenshot keys' capture (null: none); outlives the game
};

// The SQLite store at `path`.
Platform::StoreOpener SqliteStoreAt(std::string path);
// The local outside SDKs, behaving as `options` say.
Platform::SdkOpener LocalSdks(SdkOptions options);

class Game : public Application {
 public:
  // Loads content. On a fault returns null and sets `error` to one line.
  static std::unique_ptr<Game> Create(const GameOptions& options, Platform platform,
                                      std::string* error);
  // Opens the store and the SDK layers and shows the first scene; the log's sinks are attached
  // by then.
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
  Platform::StoreOpener openStore_;
  Platform::SdkOpener openSdks_;
  GameContent content_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<AudioMixer> mixer_;
  UiSystem ui_;
  AnimationSystem animation_;
  ContactSystem contacts_;
  SystemPreferences systemPreferences_;
  std::unique_ptr<SdkSuite> sdk_;  // outlives the engine's objects, which call it to the end
  Engine engine_;                  // last: its objects go before the systems and services they use
};

}  // namespace sp

#pragma once
// The test fixtures of the game: the whole game (GameHarness), and a bare engine with the game's
// frame systems for scenes a test builds by hand (SceneHarness). Both step the time one frame of
// 1/60 s at a time and tap as a player would.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_area.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_system.h"
#include "scenes/game.h"
#include "scenes/open_game.h"

namespace sp::test {

constexpr float kFrameSeconds = 1 / 60.f;

using StoredValues = std::vector<std::pair<std::string, int>>;

// An empty folder of one test, removed with it. Named after the process and the test, so that
// tests of one binary run side by side by ctest never share one.
class TestFolder {
 public:
  explicit TestFolder(std::string_view prefix);
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Frames and taps over one engine. `Self` steps one frame of kFrameSeconds with Frame(input) and
// reaches its engine with TheEngine().
template <class Self>
class Steps {
 public:
  void Run(int frames) {
    for (int k = 0; k < frames; ++k) self().Frame({});
  }
  void RunSeconds(float s) { Run(static_cast<int>(s * 60 + 0.5f)); }
  // A press and a release at a screen point (reference pixels, origin top-left).
  void TapAt(Vec2 screen) {
    Vec2 p{screen.x, kScreenHeight - screen.y};
    self().Frame({true, true, false, p, {}});
    self().Frame({false, false, true, p, {}});
  }
  // A press and a release on the centre of a shown object's rectangle.
  void Tap(const Object& o) { TapAt(RectOnScreen(self().TheEngine().world, o).Centre()); }
  int Read(std::string_view key) { return self().TheEngine().store->Read(key); }
  static bool Shown(const Object* o) { return o && o->ActiveInHierarchy(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// The whole game as a player's run makes it: the shipped content, the SQLite store in the test's
// own folder, no sound, and the local SDKs listing links instead of opening them. Change
// `options` and `backends` before Open or Start.
class GameHarness : public Steps<GameHarness> {
 public:
  explicit GameHarness(std::string_view folderPrefix = "starpaw-game");
  ~GameHarness();

  GameOptions options;
  GameBackends backends;

  // Makes the game without starting it; false with `error` set on a fault.
  bool Open(std::string* error);
  // Makes and starts the game, writes `stored` into its store and runs `seconds`. A game that
  // cannot be made fails the test.
  void Start(const StoredValues& stored = {}, float seconds = 0);
  // Ends the game; its teardown runs now.
  void Close() { game_.reset(); }

  Game& game() { return *game_; }
  Engine& engine() { return game_->engine(); }
  Engine& TheEngine() { return engine(); }
  World& world() { return engine().world; }
  void Frame(const InputSnapshot& in = {}) { game_->Frame(kFrameSeconds, in); }
  const TestFolder& folder() const { return folder_; }

 private:
  TestFolder folder_;  // first: the game goes before its files
  std::unique_ptr<Game> game_;
};

// The frame systems a SceneHarness adds, as a set of bits.
enum SceneSystem : unsigned { kUiSystem = 1, kAnimationSystem = 2, kContactSystem = 4 };

// A bare engine over an in-memory store, with those of the game's frame systems a scene built by
// hand needs, added and provided as the game does.
class SceneHarness : public Steps<SceneHarness> {
 public:
  explicit SceneHarness(unsigned systems = kUiSystem);

  Engine& TheEngine() { return engine; }
  World& world() { return engine.world; }
  void Frame(const InputSnapshot& in = {}) { engine.Frame(kFrameSeconds, in); }

  MemoryStore store;
  UiSystem ui;
  AnimationSystem animation;
  ContactSystem contacts;
  Engine engine;  // last: its objects go before the systems and the store they use
};

}  // namespace sp::test

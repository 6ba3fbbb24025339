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

// Frames and taps over one engine.
class Driver {
 public:
  virtual ~Driver() = default;
  virtual void Frame(const InputSnapshot& in = {}) = 0;
  virtual Engine& engine() = 0;
  World& world() { return engine().world; }

  void Run(int frames) {
    for (int k = 0; k < frames; ++k) Frame();
  }
  void RunSeconds(float s) { Run(static_cast<int>(s * 60 + 0.5f)); }
  // A press and a release at a screen point (reference pixels, origin top-left).
  void TapAt(Vec2 screen);
  // A press and a release on the centre of a shown object's rectangle.
  void Tap(const Object& o);
  int Read(std::string_view key) { return engine().store->Read(key); }
  static bool Shown(const Object* o) { return o && o->ActiveInHierarchy(); }
};

// The whole game as a player's run makes it: the shipped content, the SQLite store in the test's
// own folder, no sound, and the local SDKs listing links instead of opening them. Change
// `options` and `backends` before Open or Start.
class GameHarness : public Driver {
 public:
  explicit GameHarness(std::string_view folderPrefix = "starpaw-game");
  ~GameHarness() override;

  GameOptions options;
  GameBackends backends;

  // Makes the game without starting it; false with `error` set on a fault.
  bool Open(std::string* error);
  // Makes and starts the game, writes `stored` into its store and runs `seconds`. A game that
  // cannot be made fails the test.
  void Start(const StoredValues& stored = {}, float seconds = 0);
  // Ends the game; its teardown runs now.
  void Close() { game_.reset(); }

  bool open() const { return game_ != nullptr; }
  Game& game() { return *game_; }
  Engine& engine() override { return game_->engine(); }
  void Frame(const InputSnapshot& in = {}) override { game_->Frame(kFrameSeconds, in); }
  const TestFolder& folder() const { return folder_; }

 private:
  TestFolder folder_;  // first: the game goes before its files
  std::unique_ptr<Game> game_;
};

// A bare engine over an in-memory store, with the game's frame systems (interface, animation,
// contacts) added and provided, for a scene a test builds by hand.
class SceneHarness : public Driver {
 public:
  SceneHarness();
  ~SceneHarness() override;

  Engine& engine() override { return e; }
  void Frame(const InputSnapshot& in = {}) override { e.Frame(kFrameSeconds, in); }

  MemoryStore store;
  UiSystem ui;
  AnimationSystem animation;
  ContactSystem contacts;
  Engine e;  // last: its objects go before the systems and the store they use
};

}  // namespace sp::test

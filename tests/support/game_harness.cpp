/*
 * Builds what the test fixtures stand on: a folder for each test, a whole game whose store lies in
 * that folder, and a bare engine with chosen systems.
 */
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#ifndef STARPAW_CONTENT_DIR
// A relative path, so without the build's own setting the tests must run from the folder that
// holds it.
#define STARPAW_CONTENT_DIR "content"
#endif

namespace sp::test {

TestFolder::TestFolder(std::string_view prefix) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  path_ = std::filesystem::temp_directory_path() /
          (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
           (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string()));
  // A process id can come round again, so leftovers of an earlier run are cleared first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
  // With an error code the removal reports a failure instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

GameHarness::GameHarness(std::string_view folderPrefix) : folder_(folderPrefix) {
  options.contentDir = STARPAW_CONTENT_DIR;
  backends.storePath = (folder_ / "progress.db").string();
  backends.audio = GameBackends::Audio::Silent;
  backends.sdk.launchLinks = false;
}

GameHarness::~GameHarness() = default;

bool GameHarness::Open(std::string* error) {
  game_ = OpenGame(options, backends, error);
  return game_ != nullptr;
}

void GameHarness::Start(const StoredValues& stored, float seconds) {
  std::string error;
  if (!Open(&error)) {
    // This records the failure but does not end the test, and there is no game to reach
    // afterwards.
    ADD_FAILURE() << error;
    return;
  }
  game_->Start();
  // Written after the start, so these values replace what the start itself stored, and before the
  // first frame runs.
  for (auto& [key, value] : stored) game_->engine().store->Write(key, value);
  RunSeconds(seconds);
}

SceneHarness::SceneHarness(unsigned systems) {
  engine.store = &store;
  if (systems & kUiSystem) {
    engine.AddSystem(&ui);
    engine.Provide<UiSystem>(&ui);
  }
  if (systems & kAnimationSystem) engine.AddSystem(&animation);
  if (systems & kContactSystem) {
    engine.AddSystem(&contacts);
    engine.Provide<ContactSystem>(&contacts);
  }
}

}  // namespace sp::test

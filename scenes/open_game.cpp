/*
 * Turns the chosen backends into a Platform, creates the game over it and hooks up what needs a
 * finished game: loopback mixing after each frame and the stderr log. A sound choice that yields
 * no mixer falls back to a silent one, while a failed creation gives null.
 */
#include "scenes/open_game.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/audio/null_mixer.h"
#include "platform/audio/openal_mixer.h"
#include "platform/core/log.h"

namespace sp {

GameBackends GameBackends::ForPlayer(const std::string& storePath) {
  GameBackends b;
  b.storePath = storePath;
  b.sdk.databasePath = storePath;
  // "saves/game.db" gives "saves/events.jsonl"; a bare file name has an empty parent, so the
  // events land in the working directory.
  b.sdk.eventsPath = (std::filesystem::path(storePath).parent_path() / "events.jsonl").string();
  b.logToStderr = true;
  return b;
}

std::unique_ptr<Game> OpenGame(const GameOptions& options, GameBackends backends,
                               std::string* error) {
  Log bootLog;  // the sound card's faults, before the game has a log
  AddStderrSink(bootLog);
  Platform platform;
  OpenAlMixer* loopback = nullptr;
  switch (backends.audio) {
    case GameBackends::Audio::Device:
      platform.mixer = OpenAlMixer::OpenDevice(bootLog);
      break;
    case GameBackends::Audio::Loopback:
      if (auto mixer = OpenAlMixer::OpenLoopback(44100, &bootLog)) {
        // Taken before the move empties `mixer`; the frame hook below needs the concrete type.
        loopback = mixer.get();
        platform.mixer = std::move(mixer);
      }
      break;
    case GameBackends::Audio::Silent:
      break;
  }
  // Covers the Silent choice as well as a device or loopback that failed to open.
  if (!platform.mixer) platform.mixer = std::make_unique<NullMixer>();
  if (!backends.storePath.empty()) platform.store = SqliteStoreAt(backends.storePath);
  platform.sdks = LocalSdks(backends.sdk);
  platform.capture = backends.capture;

  auto game = Game::Create(options, std::move(platform), error);
  if (!game) return nullptr;
  if (loopback) {
    game->afterFrame = [loopback, samples = std::vector<int16_t>()](float dt) mutable {
      // Rounds to the nearest whole frame: at 44100 Hz a dt of 1/60 s gives 735 frames, so 1470
      // interleaved stereo samples. The buffer lives in the closure and is reused between frames.
      int frames = static_cast<int>(dt * loopback->SampleRate() + 0.5f);
      samples.resize(static_cast<size_t>(frames) * 2);
      loopback->Render(samples.data(), frames);
    };
  }
  if (backends.logToStderr) AddStderrSink(game->engine().log);
  return game;
}

std::unique_ptr<Game> StartGame(const GameOptions& options, GameBackends backends) {
  std::string error;
  auto game = OpenGame(options, std::move(backends), &error);
  if (!game) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return nullptr;
  }
  game->Start();
  return game;
}

}  // namespace sp

#pragma once
// The one boot of the game every main shares: the backends the main chose, made into a Platform,
// and the game over them. A main parses its command line and chooses; its window, where it has
// one, stays its own (this folder links no SDL).
#include <memory>
#include <string>

#include "platform/sdk/sdk_options.h"
#include "presentation/screen_capture.h"
#include "scenes/game.h"

namespace sp {

struct GameBackends {
  enum class Audio {
    Device,    // the sound card; silence when there is none
    Loopback,  // mixed after every frame with no sound card and no real time (headless runs)
    Silent,
  };
  std::string storePath;  // the SQLite progress store; empty: kept in memory for this run
  Audio audio = Audio::Device;
  SdkOptions sdk;                    // how the local outside SDKs behave
  ScreenCapture* capture = nullptr;  // the screenshot keys' capture; outlives the game
  bool logToStderr = false;          // the game's log lines also go to stderr

  // A player's run: the store at `storePath` with the SDKs' files beside it (the leaderboard in
  // the store's own file, the analytics in events.jsonl), the sound card and the log on stderr.
  static GameBackends ForPlayer(const std::string& storePath);
};

// Makes the game over the chosen backends; Game::Start is the caller's, so that it can attach
// its own log sinks first. On a fault returns null and sets `error` to one line.
std::unique_ptr<Game> OpenGame(const GameOptions& options, GameBackends backends,
                               std::string* error);
// OpenGame and Game::Start, for a main with nothing to attach in between. A fault is printed to
// stderr as "error: <line>" and gives null.
std::unique_ptr<Game> StartGame(const GameOptions& options, GameBackends backends);

}  // namespace sp

#pragma once
// Hands web links to the system's link handler. Only http(s) links are passed on; the handler is
// started with an argument vector, never through a shell, and the game never waits for it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdk/sdk_recorder.h"

namespace sp {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the link was refused or the handler could not be started.
  virtual bool Open(const std::string& url) = 0;
};

// An absolute http:// or https:// link with a host, no spaces or control characters.
bool IsWebUrl(std::string_view url);

// Starts a program from an argument vector (argv[0] looked up on PATH), its input, output and
// errors on /dev/null, so that it never reads the game's terminal or writes to it; returns its
// process id, or -1 with `error` set.
using Spawner = std::function<int(const std::vector<std::string>& argv, std::string* error)>;
int SpawnProgram(const std::vector<std::string>& argv, std::string* error);

// Desktop: runs `xdg-open URL`. Finished handler processes are reaped by Reap(), once a frame.
// `onFailed` runs when no browser could be started: xdg-open did not start, or it ended with a
// failure (no browser, no desktop); each time, one warning goes to the log.
class XdgUrlOpener final : public UrlOpener {
 public:
  explicit XdgUrlOpener(Log& log, Spawner spawn = SpawnProgram,
                        std::function<void()> onFailed = {});
  ~XdgUrlOpener() override;
  bool Open(const std::string& url) override;
  void Reap();
  size_t Running() const { return children_.size(); }

 private:
  Log& log_;
  Spawner spawn_;
  std::function<void()> onFailed_;
  std::vector<int> children_;
};

// Tests and headless sessions: keeps the links it would open; starts no process.
class ListUrlOpener final : public UrlOpener {
 public:
  explicit ListUrlOpener(Log& log) : log_(log) {}
  bool Open(const std::string& url) override;
  std::vector<std::string> opened;

 private:
  Log& log_;
};

// The opener the game calls: records "sdk url.open URL", then passes the link on.
class RecordingUrlOpener final : public UrlOpener {
 public:
  RecordingUrlOpener(UrlOpener& inner, SdkRecorder& recorder)
      : inner_(inner), recorder_(recorder) {}
  bool Open(const std::string& url) override {
    recorder_.Call("url.open " + url);
    return inner_.Open(url);
  }

 private:
  UrlOpener& inner_;
  SdkRecorder& recorder_;
};

}  // namespace sp

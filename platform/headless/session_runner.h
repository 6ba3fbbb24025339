#pragma once
// Runs a parsed script against a live engine on a virtual clock at a fixed 1/60 s frame.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/session_script.h"
#include "platform/render/draw_list.h"

namespace sp {

struct SessionHooks {
  // Runs one frame of the game with this input (the engine frame plus whatever the game adds).
  std::function<void(const InputSnapshot&)> frame;
  // Draws the current picture for `shot`; null: shots fail.
  Renderer* renderer = nullptr;
  std::string shotsDir;  // relative shot names go here when set
  // Extra `print` subjects (sounds, events): each returns the lines to print.
  std::map<std::string, std::function<std::vector<std::string>()>> prints;
  // Which shown objects `print shown` lists.
  std::function<bool(const Object&)> isPanel;
};

class SessionRunner {
 public:
  SessionRunner(Engine& engine, SessionHooks hooks, std::ostream& out);
  // Returns the exit code: 0 all expectations held, 1 some failed.
  int Run(const std::vector<SessionCommand>& script);

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  void Step(const InputSnapshot& in);
  void Idle(int frames);
  void Fail(const SessionCommand& c, const std::string& why);
  void Tap(const SessionCommand& c);
  void Drag(Vec2 from, Vec2 to, int frames);
  Object* FindNamed(const std::string& name, bool shownOnly) const;

  Engine& engine_;
  SessionHooks hooks_;
  std::ostream& out_;
  std::vector<std::string> logSinceExpect_;
  Vec2 pointer_{360, 640};
  int failures_ = 0;
};

}  // namespace sp

/*
 * Connects a running game to scripted sessions through closures over the live game and sound log,
 * and redraws the current screen for each screenshot.
 */
#include "scenes/game_session.h"

#include "frontend/back_key.h"
#include "scenes/screen_layout.h"

namespace sp {

SessionHooks GameSessionHooks(Game& game, SoundLog& sounds) {
  game.engine().Provide<SoundLog>(&sounds);
  SessionHooks hooks;
  // The hooks keep references, so they must not be called once the game or the log is gone.
  hooks.prints["sounds"] = [&sounds] { return sounds.Take(); };
  hooks.prints["events"] = [&game] { return game.sdk().Take(); };
  // One line per layout fault of the screen shown, or "layout clear".
  hooks.prints["layout"] = [&game] {
    std::vector<std::string> lines;
    for (const std::string& f : ScreenLayoutFaults(game.engine().world))
      lines.push_back("layout " + f);
    if (lines.empty()) lines.push_back("layout clear");
    return lines;
  };
  hooks.isPanel = [](const Object& o) {
    // The prefix test is case-sensitive: "objStuck" counts as a panel, its parent "StuckNotice"
    // does not.
    return o.Get<SystemBack>() || o.name.starts_with("obj") || o.name.starts_with("panel");
  };
  return hooks;
}

bool DrawnCapture::SavePng(const std::string& path) {
  if (!app || !renderer) return false;
  app->Draw(list_);
  renderer->Draw(list_);
  return renderer->SavePng(path);
}

}  // namespace sp

/*
 * Connects a scripted session to the running game, with hooks that report its sounds and events,
 * and saves what it shows as a PNG.
 */
#include "scenes/game_session.h"

#include "frontend/back_key.h"

namespace sp {

SessionHooks GameSessionHooks(Game& game, SoundLog& sounds) {
  game.engine().Provide<SoundLog>(&sounds);
  SessionHooks hooks;
  // The hooks hold references, so `game` and `sounds` must outlive them.
  hooks.prints["sounds"] = [&sounds] { return sounds.Take(); };
  hooks.prints["events"] = [&game] { return game.sdk().Take(); };
  hooks.isPanel = [](const Object& o) {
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

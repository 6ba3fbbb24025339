/*
 * Loads the content files in a fixed order and stops at the first that fails, so after a false
 * return `out` may be partly filled and is not fit to play from.
 */
#include "scenes/content.h"

#include "audio/clips/game_clips.h"

namespace sp {

std::string DefaultPackPath(const std::string& contentDir) {
  return contentDir + "/levels/main.json";
}

bool LoadGameContent(const std::string& dir, const std::string& packPath, GameContent& out,
                     std::string* error) {
  out.dir = dir;
  auto settings = LoadSettings(dir + "/settings.json", error);
  if (!settings) return false;
  out.settings = *settings;
  auto dControl = LoadDControl(dir + "/dcontrol.json", error);
  if (!dControl) return false;
  out.dControl = *dControl;
  out.packPath = packPath.empty() ? DefaultPackPath(dir) : packPath;
  auto pack = LoadSlidePack(out.packPath, error);
  if (!pack) return false;
  out.pack = std::move(*pack);
  auto catPack = LoadCatPack(dir + "/levels/catgrid.json", error);
  if (!catPack) return false;
  out.catPack = std::move(*catPack);
  // Clips are made last, so a run refused for a bad file spends no time on them.
  out.clips = clips::MakeGameClips();
  return true;
}

}  // namespace sp

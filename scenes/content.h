#pragma once
// Everything the game loads from content/ before the first scene is built.
#include <string>
#include <vector>

#include "levels/design_records.h"
#include "levels/pack_loader.h"
#include "platform/audio/audio.h"
#include "scenes/settings.h"

namespace sp {

struct GameContent {
  std::string dir;  // the content folder
  Settings settings;
  DControl dControl;
  std::string packPath;
  SlidePack pack;   // the slide levels played
  CatPack catPack;  // the cat-grid levels of the four 60-level packs, content/levels/catgrid.json
  std::vector<AudioClip> clips;
  int startLevel = 0;    // this run's designer shortcut: the level to start at once (0: none)
  bool devAids = false;  // this run shows the developer aids
};

// The main pack. A game without it does not start: it never falls back to another pack.
std::string DefaultPackPath(const std::string& contentDir);

// Loads settings.json, dcontrol.json, the slide pack (`packPath`, or the default one when
// empty) and the cat-grid levels, and makes the sound clips. On a fault returns false and sets
// `error` to one line naming the file.
bool LoadGameContent(const std::string& dir, const std::string& packPath, GameContent& out,
                     std::string* error);

}  // namespace sp

/*
 * Replays a chosen star effect and background whenever one of the four choices changes. Each
 * change stores its index and calls PlayStarFX, which destroys the objects tagged "Effects" before
 * making new ones. The level reaches the new star effect through the static pointer that
 * starFxController sets in Awake.
 */
#include "presentation/star_fx.h"

#include <string>

#include "platform/core/engine.h"

namespace sp {

void vfxController::Start() {
  // Sets the choices without playing; effects appear once PlayStarFX is called.
  currentStarImage = 0;
  currentStarFx = 0;
  currentLevel = 3;
  currentBgFx = 1;
}

void vfxController::ChangedStarImage(int i) {
  currentStarImage = i;
  PlayStarFX();
}

void vfxController::ChangedStarFX(int i) {
  currentStarFx = i;
  PlayStarFX();
}

void vfxController::ChangedLevel(int i) {
  currentLevel = i;
  PlayStarFX();
}

void vfxController::ChangedBgFx(int i) {
  currentBgFx = i;
  PlayStarFX();
}

Object* vfxController::Make(const std::vector<Template>& list, int32_t index,
                            const std::string& name) {
  if (index < 0 || index >= static_cast<int32_t>(list.size()) || !list[index]) {
    engine().log.Warning("vfxController: " + name + " does not exist (the list has " +
                         std::to_string(list.size()) + " entries)");
    return nullptr;
  }
  return &world().Instantiate(list[index], &object());
}

void vfxController::PlayStarFX() {
  DesStarFxObjs = world().FindWithTag("Effects");
  for (Object* o : DesStarFxObjs) world().Destroy(*o);
  if (currentBgFx != 0)
    Make(listBgFx, currentBgFx, "background effect " + std::to_string(currentBgFx));
  // Checked after the background is made, so a bad star image still gets its background.
  if (currentStarImage < 0 || currentStarImage >= kStarImages) return;
  std::string name = "star effect " + std::to_string(currentStarFx) + " of star list " +
                     std::to_string(currentStarImage + 1);
  if (Make(listStarFx[currentStarImage], currentStarFx, name) &&
      starFxController::myStarFxController)
    starFxController::myStarFxController->ea = currentLevel;
}

starFxController::~starFxController() {
  // Compared first, so that destroying an older effect does not clear the pointer to a newer one.
  if (myStarFxController == this) myStarFxController = nullptr;
}

void starFxController::Awake() {
  myStarFxController = this;
}

void starFxController::OnEnable() {
  if (!starFX.empty() && starFX[0]) starFX[0]->SetActive(true);
}

}  // namespace sp

/*
 * Animates the menu pets by setting animator triggers. Enabling draws a pose and a first wait;
 * Update then counts time and, once the wait has passed, draws a new wait and an idle animation.
 */
#include "presentation/ui_character.h"

#include "audio/manager_music.h"

namespace sp {
namespace {

void Fire(Animator* a, const char* trigger) {
  if (a) a->SetTrigger(trigger);
}

void PetVoice() {
  if (ManagerMusic::Instance) ManagerMusic::Instance->PetMove();
}

}  // namespace

void UI_Character::OnEnable() {
  PlayOpeningPose();
  NewDelay();
  time_Count = 0;
  is_Time = true;
}

void UI_Character::OnDisable() {
  is_Time = false;
}

void UI_Character::NewDelay() {
  // The upper bound is exclusive: the wait is 2, 3 or 4 whole seconds.
  time_Delay = static_cast<float>(engine().random.Range(2, 5));
}

void UI_Character::Update() {
  if ((panel_Level && panel_Level->ActiveInHierarchy()) || !is_Time) return;
  time_Count += engine().time().deltaTime;
  if (time_Count > time_Delay) {
    time_Count = 0;
    NewDelay();
    PlayIdle(engine().random.Range(0, 6));
  }
}

void UI_Character::PlayOpeningPose() {
  Animator* const pairs[3][2] = {
      {anim_Hamter, anim_Cun}, {anim_Cun, anim_Tho}, {anim_Hamter, anim_Tho}};
  int pair = engine().random.Range(0, 3);
  int first = engine().random.Range(0, 2);
  // Pair 2 with first 1 sends "chopMat" to anim_Tho and "dong2" to anim_Hamter.
  Fire(pairs[pair][first], "chopMat");
  Fire(pairs[pair][1 - first], "dong2");
}

// Of the six draws two go to anim_Hamter, two to anim_Cun and one to each of anim_Tho's triggers.
void UI_Character::PlayIdle(int r) {
  switch (r) {
    case 0:
    case 2:
      PetVoice();
      Fire(anim_Hamter, "dong2");
      break;
    case 1:
    case 3:
      Fire(anim_Cun, "chopMat");
      break;
    case 4:
      PetVoice();
      Fire(anim_Tho, "dong2");
      break;
    case 5:
      Fire(anim_Tho, "chopMat");
      break;
    default:
      break;
  }
}

}  // namespace sp

/*
 * Flies a sprite off in a straight line for timeDelay seconds, then deactivates its object.
 * Enabling picks a target, turns it into dir_Fly and starts the timer that Update runs on.
 * Disabling restores the sprite's rotation, colour and alpha, so the next flight starts opaque.
 */
#include "board/star_fly.h"

#include "platform/core/engine.h"

namespace sp {

void Star_Fly::OnEnable() {
  if (!tras_R || !tras_R_U || !trans_Center || !tras_Target) return;
  // Measured once, before the first target is placed, since Set_Target_Postion scales its offset
  // by this distance.
  if (!isSOne) {
    dis_R_U = (tras_R->WorldPosition().xy() - tras_R_U->WorldPosition().xy()).Length();
    isSOne = true;
  }
  Set_Target_Postion(dir);
  Vec3 d = tras_Target->WorldPosition() - trans_Center->WorldPosition();
  float len = d.Length();
  // A target on the centre gives a zero direction instead of dividing by zero.
  dir_Fly = len > 0 ? d * (1.0f / len) : Vec3{};
  timeCount = 0;
  isFly = true;
}

void Star_Fly::Set_Target_Postion(int32_t code) {
  // Cleared before the base is read, and turned again only at the end, so turns from earlier calls
  // do not add up.
  trans_Center->localRotation = 0;
  int c = engine().random.Range(0, 2);
  int d = engine().random.Range(0, 100);
  Object* base = (c == 1 && tras_L) ? tras_L : tras_R;
  Vec3 b = base->WorldPosition();
  // With d = 50 and dis_R_U = 2 the target sits 1 above the base.
  tras_Target->SetWorldPosition({b.x, b.y + (d / 100.0f) * dis_R_U, b.z});
  switch (code) {
    case 1:
      break;
    case 2:
      trans_Center->Rotate(180);
      break;
    case 3:
      trans_Center->Rotate(90);
      break;
    case 4:
      trans_Center->Rotate(-90);
      break;
    default:
      break;
  }
}

void Star_Fly::Update() {
  if (!isFly) return;
  const float dt = world().time.deltaTime;
  timeCount += dt;
  if (timeCount > 0.3f) {
    anpha_Color_Star -= value_Minus_Anpha;
    a = {1, 1, 1, anpha_Color_Star};
    if (spr_Star) spr_Star->color = a;
  }
  object().SetWorldPosition(object().WorldPosition() + dir_Fly * (speed_Fly * dt));
  if (spr_Star) spr_Star->object().Rotate(speed_Rotate * dt);
  if (timeCount >= timeDelay) {
    timeCount = 0;
    isFly = false;
    object().SetActive(false);
  }
}

void Star_Fly::OnDisable() {
  if (spr_Star) {
    spr_Star->object().localRotation = 0;
    a = {1, 1, 1, 1};
    spr_Star->color = a;
  }
  anpha_Color_Star = 1;
}

}  // namespace sp

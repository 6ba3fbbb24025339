#pragma once
// One entry of the star-burst pool: when shown it flies off from a collected star in a random
// direction of a half-plane chosen by `dir`, spins, may fade, and hides itself.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/render/graphic.h"

namespace sp {

class Star_Fly : public Component {
 public:
  bool isSOne = false;
  Color a{1, 1, 1, 1};
  Sprite* spr_Star = nullptr;
  bool isFly = false;
  float timeCount = 0;
  float timeDelay = 0.2f;
  float anpha_Color_Star = 1;
  float speed_Fly = 6;
  float speed_Rotate = 720;
  float value_Minus_Anpha = 0.05f;
  Vec3 dir_Fly;
  Object* tras_R = nullptr;
  Object* tras_R_U = nullptr;
  Object* tras_L = nullptr;
  Object* tras_L_U = nullptr;
  Object* trans_Center = nullptr;
  Object* tras_Target = nullptr;
  float dis_R_U = 0;
  int32_t dir = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Set_Target_Postion(int32_t code);
};

}  // namespace sp

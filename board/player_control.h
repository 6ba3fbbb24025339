#pragma once
// The pet: turns a swipe into a direction, slides to where the board says the slide ends,
// collects the stars it touches and plays its reactions.
#include <cstdint>
#include <functional>

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace sp {

class Info_PointMove;

class Player_Control : public Component {
 public:
  static inline Player_Control* Instance = nullptr;

  bool isCanMove = false;
  Info_PointMove* info_PointMove = nullptr;
  Vec2 point_Start;
  Vec2 point_End;
  Vec2 swipe_Data;
  int32_t index_Dir = 0;
  int32_t index_I_Check = 0, index_J_Check = 0;
  bool isMoveLast = false;
  float speed_MoveLast = 16;
  Object* trans_Target_Last = nullptr;
  int t = 0;  // touch record, kept for the field layout
  bool isDown = false;
  int32_t index_Anim_Player = 0;
  int32_t dir = 0;
  Animator* anim_Hamster = nullptr;
  Animator* anim_Cun = nullptr;
  Animator* anim_Tho = nullptr;
  Animator* current = nullptr;
  int32_t index_Animater = 0;
  // A swipe the hint gate refuses: the scene answers it on screen (the current arrow shakes).
  std::function<void()> refused;

  void Awake() override { Instance = this; }
  ~Player_Control() override;
  void Update() override;
  void OnTriggerEnter(Object& other) override;

  void Set_Animater();
  Animator* Get_Animater();
  void Set_Animation();
  void Set_Animation_Win();
  int32_t Check_Dir(const Object& other);
  void Reload_Player();
  // A recognised swipe in direction `code`: the hint gate, then the board's slide.
  void Swipe(int32_t code);

 private:
  void ResetTriggers(Animator& a);
};

}  // namespace sp

/*
 * Turns drags and keys into swipes and plays each resulting slide until the pet arrives. Update
 * works in two modes: while isMoveLast is set it moves the pet toward trans_Target_Last and reads
 * no input, otherwise it looks for a swipe. Swipe asks the hint strip first, then pushes the
 * finished board state to PlaySession and sets the target, so the session is already at the end of
 * the slide while the pet is still on its way. Stars touched on the way are hidden by
 * OnTriggerEnter, and the arrival step brings the stars in line with the board and then tests for
 * the win.
 */
#include "board/player_control.h"

#include <cmath>

#include "audio/manager_music.h"
#include "board/info_point_move.h"
#include "board/manager_map.h"
#include "board/slide_rules.h"
#include "board/swipe_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_area.h"
#include "platform/ui/ui_system.h"

namespace sp {

Player_Control::~Player_Control() {
  if (Instance == this) Instance = nullptr;
}

void Player_Control::Update() {
  Manager* level = Manager::Instance;
  if (!isCanMove || (level && level->isWin)) return;
  // The board takes swipes only while the play screen is on top: not under a panel, a fade or
  // another screen. Then the arrow keys swipe and do not move the menu focus; otherwise they are
  // the top panel's.
  const PlayScreen* front = ScreenOverBoard();
  const bool onTop = !front || front->PlayOnTop();
  if (auto* ui = engine().Service<UiSystem>(); ui && onTop) ui->ClaimArrowKeys();
  const InputSnapshot& in = engine().input;
  const float dt = world().time.deltaTime;

  // Comes before the onTop test, so a slide under way runs to its end even when a panel opens over
  // the board. Swipes made meanwhile are not queued.
  if (isMoveLast) {
    if (trans_Target_Last) {
      Vec3 target = trans_Target_Last->WorldPosition();
      // The slide runs to z = 0 whatever the tile's own depth.
      target.z = 0;
      Vec3 next = MoveTowards(object().WorldPosition(), target, speed_MoveLast * dt);
      // The move goes through the contact system so the stars on the way are collected before
      // the arrival test below, at any frame rate.
      if (auto* contacts = engine().Service<ContactSystem>();
          contacts && object().Get<TriggerArea>())
        contacts->MoveBody(*object().Get<TriggerArea>(), next);
      else
        object().SetWorldPosition(next);
      // The order matters: ShowStars settles the stars before the win test, and isWin is read
      // after Check_Win so that a level just won is not checked for being stuck.
      if ((target - object().WorldPosition()).Length() < 0.01f) {
        if (ManagerMusic::Instance) ManagerMusic::Instance->index_Sound_Star = 0;
        if (Manager_Map::Instance) Manager_Map::Instance->ShowStars();
        if (level) level->Check_Win();
        isMoveLast = false;
        if (PlaySession* session = PlaySession::Instance; session && !(level && level->isWin))
          session->CheckStuck();
      }
    } else {
      // With no tile object to move to, the slide is dropped without a win test.
      isMoveLast = false;
    }
    return;
  }

  if (!onTop) {
    // Forgets a drag that began before the board was covered; the next swipe needs a new press.
    isDown = false;
    return;
  }
  // On a desktop the arrow keys (and W/A/S/D) swipe too.
  for (Key k : in.keysDown) {
    // Other keys map to 0 and are passed over. The first direction key found is the frame's one
    // swipe.
    int32_t d = k == Key::Up      ? kUp
                : k == Key::Down  ? kDown
                : k == Key::Left  ? kLeft
                : k == Key::Right ? kRight
                                  : 0;
    if (d) {
      Swipe(d);
      return;
    }
  }
  if (in.pointerDown) {
    point_Start = in.pointer;
    isDown = true;
  }
  // The swipe fires during the drag, not on release. A drag of (10, 5) is about 11.2 long and
  // waits; at (12, 5) it is 13 long and goes right. Clearing isDown then ignores the rest of the
  // drag, so one press gives at most one swipe.
  if (in.pointerHeld) {
    if (!isDown) return;
    point_End = in.pointer;
    swipe_Data = point_End - point_Start;
    index_Dir = 0;
    if (IsSwipe(swipe_Data)) {
      isDown = false;
      Swipe(ClassifySwipe(swipe_Data));
      return;
    }
  }
  if (in.pointerUp) isDown = false;
}

// A refused swipe returns before anything on the board changes. A followed one advances the strip
// before the Push below, so that ArrowsFollowed already includes it when it is stored for
// UndoSlide.
void Player_Control::Swipe(int32_t code) {
  index_Dir = code;
  Manager* level = Manager::Instance;
  PathStrip* hint = HintStrip();
  const HintGate gate = hint ? hint->Gate(index_Dir) : HintGate::kOpen;
  if (gate == HintGate::kRefused) {
    if (refused) refused();
    return;
  }
  if (gate == HintGate::kFollowed) {
    if (PlaySession::Instance && PlaySession::Instance->Teaches() && level) level->Next_Tutorial();
    hint->Set_Move_Lerp_Hint();
  }
  Manager_Map* map = Manager_Map::Instance;
  PlaySession* session = PlaySession::Instance;
  if (!map || !info_PointMove || !session || index_Dir < kUp || index_Dir > kRight) return;
  // Must run before info_PointMove receives the new cell, as it starts from the old one. The move
  // itself is taken from the session's tiles below.
  map->Get_I_J_Last(info_PointMove->index_I, info_PointMove->index_J, index_Dir);
  // The board's next state by the slide rule; the pet, its cell and the stars follow it.
  const SlideState& now = session->Board();
  // The sp:: is needed because the member function of the same name hides the free one.
  const SlideState next = sp::Swipe(session->tiles, now, static_cast<Dir>(index_Dir));
  // A slide that moves the pet adds one to swipes, so equal states mean that it did not move. The
  // comparison stands before Push because now refers to the session's own board.
  if (next == now) return;
  session->Push(
      {.board = next,
       .hintArrows = hint ? hint->ArrowsFollowed() : 0,
       .starSounds = ManagerMusic::Instance ? ManagerMusic::Instance->index_Sound_Star : 0});
  // The logical cell jumps to the end at once, while the object follows over the next frames in
  // Update.
  index_I_Check = next.pet.i;
  index_J_Check = next.pet.j;
  isMoveLast = true;
  trans_Target_Last = map->ObjAt(index_I_Check, index_J_Check);
  info_PointMove->index_I = index_I_Check;
  info_PointMove->index_J = index_J_Check;
  if (ManagerMusic::Instance) {
    ManagerMusic::Instance->BlockMove();
    // Reset after Push, which has saved the old count for an undo to restore.
    ManagerMusic::Instance->index_Sound_Star = 0;
  }
  Set_Animation();
}

// Shows and sounds the pick-up; the session already counted this star as collected when the swipe
// was made.
void Player_Control::OnTriggerEnter(Object& other) {
  if (other.tag != "Star") return;
  if (ManagerMusic::Instance) ManagerMusic::Instance->Star();
  other.SetActive(false);
  if (Manager_Map::Instance)
    Manager_Map::Instance->Set_Star_Fly(other.WorldPosition().xy(), Check_Dir(other));
}

// A sideways gap over 0.3 decides between left and right: with the pet at x = 0 and the star at x
// = 0.5 the result is kRight. The result is also kept in dir.
int32_t Player_Control::Check_Dir(const Object& other) {
  Vec3 p = object().WorldPosition(), o = other.WorldPosition();
  if (std::abs(p.x - o.x) > 0.3f)
    dir = p.x < o.x ? kRight : kLeft;
  else
    dir = p.y < o.y ? kDown : kUp;
  return dir;
}

void Player_Control::Set_Animater() {
  int r = engine().random.Range(0, 2);
  // Each look is switched through its animator's parent. All are hidden first so that the previous
  // look does not stay beside the new one.
  for (Animator* a : {anim_Hamster, anim_Cun, anim_Tho})
    if (a && a->object().Parent()) a->object().Parent()->SetActive(false);
  Animator* chosen = r == 0 ? anim_Hamster : anim_Cun;
  if (chosen && chosen->object().Parent()) chosen->object().Parent()->SetActive(true);
  index_Animater = r;
}

Animator* Player_Control::Get_Animater() {
  switch (index_Animater) {
    case 0:
      current = anim_Hamster;
      break;
    case 1:
      current = anim_Cun;
      break;
    case 2:
      current = anim_Tho;
      break;
    // An index outside 0..2 keeps the animator chosen before, which is null if there was none.
    default:
      break;
  }
  return current;
}

// Run before a new trigger is set, so that one left over from an earlier swipe cannot play as
// well.
void Player_Control::ResetTriggers(Animator& a) {
  for (const char* t : {"dong", "nhun", "dong2", "chopMat"}) a.ResetTrigger(t);
}

void Player_Control::Set_Animation() {
  int r = engine().random.Range(0, 100);
  // Kept for Set_Animation_Win. A roll of 39 gives chopMat and 40 gives nhun; 85 gives dong2 and
  // 95 gives dong, both with the PetMove sound.
  index_Anim_Player = r;
  Animator* a = Get_Animater();
  if (a) ResetTriggers(*a);
  if (r <= 39) {
    if (a) a->SetTrigger("chopMat");
  } else if (r <= 79) {
    if (a) a->SetTrigger("nhun");
  } else {
    if (ManagerMusic::Instance) ManagerMusic::Instance->PetMove();
    if (a) a->SetTrigger(r >= 90 ? "dong" : "dong2");
  }
}

void Player_Control::Set_Animation_Win() {
  // A last swipe that rolled 80 or more has already played PetMove and its reaction, so the win
  // does not start another.
  if (index_Anim_Player >= 80) return;
  int r = engine().random.Range(0, 100);
  Animator* a = Get_Animater();
  if (a) {
    ResetTriggers(*a);
    a->SetTrigger(r <= 39 ? "nhun" : r >= 90 ? "dong" : "dong2");
  }
  if (ManagerMusic::Instance) ManagerMusic::Instance->PetMove();
}

// Ends a slide in progress and sets the board's info_Last to the cell of the last swipe's end. The
// pet object is not moved here.
void Player_Control::Reload_Player() {
  if (Manager_Map::Instance) Manager_Map::Instance->info_Last = {index_I_Check, index_J_Check};
  isMoveLast = false;
}

}  // namespace sp

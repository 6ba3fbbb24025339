/*
 * Both components poll the board and the session, tolerate either being absent, and switch a card
 * only when its state differs.
 */
#include "board/swipe_count.h"

#include "board/manager_map.h"
#include "board/player_control.h"
#include "board/swipe_rules.h"
#include "levels/play_session.h"

namespace sp {

void SwipeCount::Update() {
  const PlaySession* session = PlaySession::Instance;
  const Manager_Map* map = Manager_Map::Instance;
  // With a board but no session the count still shows, as "0 swipes"; a session whose mode does
  // not slide hides it.
  const bool slide = map && (!session || session->Mode().slides);
  if (card && card->ActiveSelf() != slide) card->SetActive(slide);
  if (title) title->localPosition.y = slide ? 14.0f : 0.0f;
  if (!slide || !text) return;
  std::string shown = SwipesText(session ? session->Swipes() : 0);
  if (text->text != shown) text->text = std::move(shown);
}

StuckNotice::~StuckNotice() {
  // A later Awake may have put another notice here, which must stay registered.
  if (Instance == this) Instance = nullptr;
}

void StuckNotice::Show() {
  const PlaySession* session = PlaySession::Instance;
  const Manager_Map* map = Manager_Map::Instance;
  const Player_Control* pet = Player_Control::Instance;
  const bool shown =
      map && session && session->stuck && (!pet || !pet->isMoveLast) && session->Mode().slides;
  if (card && card->ActiveSelf() != shown) card->SetActive(shown);
}

}  // namespace sp

/*
 * Keeps the tile objects, the pet and two 18 x 18 grids in step with the slide state that
 * PlaySession holds. Create_Level collects the children of trans_Level and fills both grids from
 * their local positions: InputMath answers slide queries, InputObjMath finds the object on a cell.
 * From then on the session's board leads and the scene follows, through ShowStars at the end of a
 * slide and ShowBoard after a restart or an undo. Check_Win goes the other way and reads the star
 * objects, so they must be up to date before it runs.
 */
#include "board/manager_map.h"

#include "audio/manager_music.h"
#include "board/info_point_move.h"
#include "board/player_control.h"
#include "board/star_fly.h"
#include "board/swipe_count.h"
#include "board/swipe_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_area.h"

namespace sp {

Manager_Map::~Manager_Map() {
  if (Instance == this) Instance = nullptr;
}

// Files the object under the cell of its local position: (-6.5, 8) gives row |9 - 8| = 1 and
// column |-8.5 + 6.5| = 2. A later object on the same cell replaces the earlier one in
// InputObjMath. Outside the grid both grid writes are dropped, but the object's own indexes are
// still set.
void Manager_Map::ConvertPositionToArray(float x, float y, Object& obj) {
  Cell c = PositionToCell(x, y);
  info = {c.i, c.j};
  InputMath.Set(c, 1);
  if (Grid::Inside(c.i, c.j)) InputObjMath[c.i][c.j] = &obj;
  if (auto* p = obj.Get<Info_PointMove>()) {
    p->index_I = c.i;
    p->index_J = c.j;
  }
}

void Manager_Map::MovePetTo(Object& tile) {
  Player_Control* pet = Player_Control::Instance;
  if (!pet) return;
  pet->object().SetWorldPosition(tile.WorldPosition());
  if (auto* area = pet->object().Get<TriggerArea>()) area->Teleported();
}

void Manager_Map::Create_Level() {
  TransBtnArray.clear();
  if (PlaySession::Instance) PlaySession::Instance->SetStuck(false);
  // Both grids are emptied before the trans_Level test, so without a level object the board is
  // left empty rather than holding the last level's tiles.
  InputMath = {};
  InputObjMath = {};
  if (!trans_Level) return;
  for (int k = 0; k < trans_Level->ChildCount(); ++k)
    TransBtnArray.push_back(trans_Level->Child(k));
  Player_Control* pet = Player_Control::Instance;
  for (size_t k = 0; k < TransBtnArray.size(); ++k) {
    Object& tile = *TransBtnArray[k];
    // The first child is the start tile. The pet is converted before the tile so that it receives
    // the cell's indexes and the tile then takes over the InputObjMath entry; in the other order
    // ObjAt would return the pet for the start cell.
    if (k == 0 && pet)
      ConvertPositionToArray(tile.localPosition.x, tile.localPosition.y, pet->object());
    ConvertPositionToArray(tile.localPosition.x, tile.localPosition.y, tile);
  }
  if (!pet) return;
  pet->Set_Animater();
  Object* start = ObjAt(pet->info_PointMove->index_I, pet->info_PointMove->index_J);
  if (start) {
    // Matches StartState, which counts the start tile's star as collected at once.
    if (Object* star = start->Child(kTileStar)) star->SetActive(false);
    MovePetTo(*start);
  }
  if (Object* visual = pet->object().Child(kPetVisuals)) visual->SetActive(true);
  pet->point_End = pet->point_Start;
  // A slide cut short by leaving the last level would go on toward one of its destroyed tiles.
  pet->isMoveLast = false;
  pet->trans_Target_Last = nullptr;
  pet->isCanMove = true;
  if (PathStrip* strip = HintStrip()) strip->Creat_Hint(PlaySession::Instance->Number() - 1);
  Set_Shadow_Block();
}

// Puts the current level back to its start without rebuilding the tile list. The session restarts
// first because ShowBoard reads its board, and the pet is converted before the tile for the same
// reason as in Create_Level.
void Manager_Map::Default_Level() {
  Player_Control* pet = Player_Control::Instance;
  if (PlaySession::Instance) {
    PlaySession::Instance->RestartBoard();
    PlaySession::Instance->SetStuck(false);
  }
  if (TransBtnArray.empty() || !pet) return;
  Object& first = *TransBtnArray[0];
  ConvertPositionToArray(first.localPosition.x, first.localPosition.y, pet->object());
  ConvertPositionToArray(first.localPosition.x, first.localPosition.y, first);
  ShowBoard();
}

void Manager_Map::ShowStars() {
  const PlaySession* session = PlaySession::Instance;
  if (!session) return;
  const SlideState& board = session->Board();
  for (Object* tile : TransBtnArray) {
    Object* star = tile->Child(kTileStar);
    const auto* p = tile->Get<Info_PointMove>();
    if (!star || !p) continue;
    const bool shown = board.collected.At(p->index_I, p->index_J) == 0;
    if (star->ActiveSelf() != shown) star->SetActive(shown);
  }
}

// The pet's indexes, its Check copies and info_Last must all name the same cell, since the next
// swipe starts from the indexes and Reload_Player restores info_Last from the copies.
void Manager_Map::ShowBoard() {
  ShowStars();
  Player_Control* pet = Player_Control::Instance;
  const PlaySession* session = PlaySession::Instance;
  if (!pet || !pet->info_PointMove || !session) return;
  const Cell at = session->Board().pet;
  pet->info_PointMove->index_I = pet->index_I_Check = at.i;
  pet->info_PointMove->index_J = pet->index_J_Check = at.j;
  info_Last = {at.i, at.j};
  if (Object* tile = ObjAt(at.i, at.j)) MovePetTo(*tile);
}

// With isCanMove off, Player_Control::Update returns at its first test. Create_Level turns both
// the movement and the visuals on again.
void Manager_Map::Default_Player() {
  Player_Control* pet = Player_Control::Instance;
  if (!pet) return;
  pet->isCanMove = false;
  if (Object* visual = pet->object().Child(kPetVisuals)) visual->SetActive(false);
}

void Manager_Map::Debug_Array(const Grid& array) {
  for (int i = 0; i < kGridSize; ++i) {
    str.clear();
    for (int j = 0; j < kGridSize; ++j) str += std::to_string(array.v[i][j]) + "-";
    engine().log.Info(str);
  }
}

// Appends without clearing the list, so a second call would enter each child twice.
void Manager_Map::Get_List_Star_Fly() {
  if (!trans_Star_Fly) return;
  for (int k = 0; k < trans_Star_Fly->ChildCount(); ++k)
    list_Star_Fly.push_back(trans_Star_Fly->Child(k));
}

Manager_Map::Info Manager_Map::Slide(int32_t i, int32_t j, int32_t dir) {
  // Seeded with the present values because QuerySlide leaves its result alone for a direction code
  // outside 1..4.
  SlideResult r{{info_Last.iIndex, info_Last.jIndex}, check_Value_1};
  QuerySlide(InputMath, {i, j}, dir, r);
  info_Last = {r.info_Last.i, r.info_Last.j};
  check_Value_1 = r.check_Value_1;
  return info_Last;
}

// Records the end of the slide in info_Last and check_Value_1; the pet and the session's board are
// not touched.
void Manager_Map::Get_I_J_Last(int32_t i, int32_t j, int32_t index_Dir) {
  if (index_Dir < 1 || index_Dir > 4) return;
  Slide(i, j, index_Dir);
}

// Goes by the active flag of each star object. A tile without a star child counts as cleared, and
// a board with no tiles counts as won.
bool Manager_Map::Check_Win() {
  std::vector<bool> starShown;
  starShown.reserve(TransBtnArray.size());
  for (Object* tile : TransBtnArray) {
    Object* star = tile->Child(kTileStar);
    starShown.push_back(star && star->ActiveSelf());
  }
  isWin = IsWon(starShown);
  return isWin;
}

void Manager_Map::Set_Shadow_Block() {
  std::vector<Cell> cells;
  for (Object* tile : TransBtnArray) {
    auto* p = tile->Get<Info_PointMove>();
    // A tile without a cell component still gets an entry, so that pieces[k] below belongs to
    // TransBtnArray[k].
    cells.push_back(p ? Cell{p->index_I, p->index_J} : Cell{});
  }
  std::vector<EdgePieces> pieces = ShadowPieces(cells);
  for (size_t k = 0; k < TransBtnArray.size(); ++k) {
    Object& tile = *TransBtnArray[k];
    const bool show[4] = {pieces[k].slot4, pieces[k].slot5, pieces[k].slot6, pieces[k].slot7};
    // Flag s belongs to child 4 + s, so s = 2 is the corner, child 6. Pieces are switched on here
    // and never off.
    for (int s = 0; s < 4; ++s)
      if (Object* piece = tile.Child(kTileEdgeBottom + s); piece && show[s]) piece->SetActive(true);
  }
}

void Manager_Map::Set_Star_Fly(Vec2 po, int32_t dir) {
  if (list_Star_Fly.empty()) return;
  count_Star_Fly = NextStarFlyIndex(count_Star_Fly, static_cast<int32_t>(list_Star_Fly.size()));
  Object& entry = *list_Star_Fly[count_Star_Fly];
  // Position and direction are written before the entry is activated, so it does not appear with
  // the values of its last use.
  entry.SetWorldPosition({po.x, po.y, 0});
  if (auto* fly = entry.Get<Star_Fly>()) fly->dir = dir;
  entry.SetActive(true);
}

bool Manager_Map::UndoSlide() {
  Player_Control* pet = Player_Control::Instance;
  Manager* level = Manager::Instance;
  const PlayScreen* front = ScreenOverBoard();
  PlaySession* session = PlaySession::Instance;
  if (!pet || !pet->info_PointMove || !session ||
      !CanUndo(static_cast<size_t>(session->Swipes()), pet->isMoveLast, level && level->isWin,
               !front || front->PlayOnTop()))
    return false;
  // Copied, not referenced, because the step is still needed after PopBoard has taken it off the
  // session.
  const BoardStep undone = session->history.back();
  session->PopBoard();
  ShowBoard();
  if (ManagerMusic::Instance) ManagerMusic::Instance->index_Sound_Star = undone.starSounds;
  // Each step stores the arrows followed up to and including its own swipe. If the undone step
  // holds 3 and the board now on top holds 2, that swipe followed an arrow and the strip goes back
  // by one.
  if (undone.hintArrows > session->HintArrows()) {
    if (PathStrip* strip = HintStrip()) strip->StepBack();
    if (session->Teaches() && level) level->Back_Tutorial();
  }
  session->CheckStuck();
  return true;
}

}  // namespace sp

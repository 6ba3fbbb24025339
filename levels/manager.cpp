/*
 * Turns a level number into a playable slide level and runs it until it is won or put away. A
 * start first records the level in the play session, then lays it out: the session's mode rebuilds
 * the level object from the design record, the board builds its grid, and the screen gets its
 * camera size, title, hint strip and tutorial. The later steps read the number and record back
 * from the session, so the session must begin before the layout. Pack levels and the daily level
 * share this path and differ only in the record the session points at. The exact solver supplies
 * pars, and for the daily level the hint path too.
 */
#include "levels/manager.h"

#include <algorithm>

#include "audio/manager_music.h"
#include "board/manager_map.h"
#include "board/player_control.h"
#include "levels/daily_rules.h"
#include "levels/design_components.h"
#include "levels/layout_rules.h"
#include "levels/level_rules.h"
#include "levels/play_session.h"
#include "platform/core/engine.h"
#include "services/fbapi.h"
#include "solvers/exact_slide.h"

namespace sp {

// Instance is cleared only if it still points here, because a later Manager's Awake may already
// have replaced it.
Manager::~Manager() {
  if (Instance == this) Instance = nullptr;
}

namespace {
const D_Map_Hint* Pack() {
  return PlaySession::Instance ? PlaySession::Instance->pack : nullptr;
}
// The level in play's record and number, when a slide level is in play.
const D_Map_Hint* RecordInPlay() {
  // This is the pack for a pack level and the session's own dailyRecord for the daily level, so
  // the layout code needs no case for either.
  return PlaySession::Instance ? PlaySession::Instance->level.record : nullptr;
}
// Without a session the number is 0, which ChooseLoadLevel refuses because levels start at 1.
int32_t NumberInPlay() {
  return PlaySession::Instance ? PlaySession::Instance->Number() : 0;
}
}  // namespace

// With no session or pack the count is 0, so every index is refused with the same warning path as
// a missing level.
bool Manager::CanPlay(int32_t index) {
  const D_Map_Hint* d_Map_Hint = Pack();
  const size_t count = d_Map_Hint ? d_Map_Hint->list_Design_Map.size() : 0;
  std::optional<std::string> why =
      WhyUnplayable(index, count, levelFaults, "the pack has " + std::to_string(count) + " levels");
  if (why) engine().log.Warning("level " + std::to_string(index) + " cannot be played: " + *why);
  return !why;
}

std::optional<int32_t> Manager::Par(int32_t index) {
  const D_Map_Hint* d_Map_Hint = Pack();
  const size_t count = d_Map_Hint ? d_Map_Hint->list_Design_Map.size() : 0;
  if (index < 1 || static_cast<size_t>(index) > count) return std::nullopt;
  // The cache is sized on first use and started afresh when the pack's level count changes.
  if (pars_.size() != count) {
    pars_.assign(count, std::nullopt);
    parsKnown_.assign(count, false);
  }
  const size_t k = static_cast<size_t>(index - 1);
  if (parsKnown_[k]) return pars_[k];
  // Marked before solving, so a faulty level or one the state budget does not settle is remembered
  // as having no par and is not tried again.
  parsKnown_[k] = true;
  if (k < levelFaults.size() && !levelFaults[k].empty()) return std::nullopt;
  std::vector<TilePosition> tiles;
  for (const auto& p : d_Map_Hint->list_Design_Map[k].list) tiles.push_back({p.x, p.y});
  ExactSlideResult r = SolveExactSlide(BoardFromTiles(tiles), {.maxStates = kParStates});
  if (r.status == ExactSlideResult::Status::Solved) pars_[k] = r.swipes;
  return pars_[k];
}

std::optional<int32_t> Manager::ParInPlay() {
  const PlaySession* s = PlaySession::Instance;
  if (!s || !s->InPlay()) return std::nullopt;
  // The daily level is told apart by the address of its record. It is level 1 of that record, so
  // Par would otherwise answer with the par of the pack's level 1.
  if (s->level.record == &s->dailyRecord) return dailyPar_;
  return Par(s->Number());
}

Object* Manager::CurrentLevelObject() const {
  return current_;
}

float Manager::CurrentCameraSize() const {
  auto* h = current_ ? current_->Get<Hint_Level>() : nullptr;
  return h ? h->camera_Size : 6;
}

// Builds from the record in play, where level L is element L - 1. If a template, the parent or the
// record is missing, or the number is out of range, nothing is created and current_ is left as it
// was.
void Manager::ChooseLoadLevel(int32_t indexLevel) {
  const D_Map_Hint* d_Map_Hint = RecordInPlay();
  if (!transParrentLevel || !level_Control || !obj_Point_Move || !d_Map_Hint || indexLevel < 1 ||
      static_cast<size_t>(indexLevel) > d_Map_Hint->list_Design_Map.size())
    return;
  Object& level = world().Instantiate(level_Control, transParrentLevel);
  level.SetWorldPosition(transBtn ? transBtn->WorldPosition() : Vec3{});
  level.localRotation = 0;
  level.localPosition = {0, 0, 0};
  if (auto* h = level.Get<Hint_Level>())
    h->camera_Size = d_Map_Hint->list_Camera_Size[indexLevel - 1];
  // Positions in the record are local to the level object, hence the tiles are its children.
  for (const auto& p : d_Map_Hint->list_Design_Map[indexLevel - 1].list) {
    Object& tile = world().Instantiate(obj_Point_Move, &level);
    tile.localPosition = {p.x, p.y, 0};
  }
  level.SetActive(true);
  current_ = &level;
  if (Manager_Map::Instance) Manager_Map::Instance->trans_Level = &level;
}

void Manager::ResetLevel() {
  if (PlaySession::Instance) PlaySession::Instance->Mode().reset(*this);
}

void Manager::SetWin(bool won) {
  isWin = won;
  if (PlaySession::Instance) PlaySession::Instance->SetWon(won);
}

// The old object is destroyed and current_ cleared before the rebuild, so a ChooseLoadLevel that
// returns early does not leave a pointer to a destroyed level.
void Manager::ResetLevelSlide() {
  SetWin(false);
  if (transParrentLevel && transParrentLevel->ChildCount() > 0) {
    world().Destroy(*transParrentLevel->Child(0));
    current_ = nullptr;
  }
  ChooseLoadLevel(NumberInPlay());
}

// The check comes before any change, so a refused level leaves the current one in play.
void Manager::LoadLevel(int32_t index) {
  PlaySession* session = PlaySession::Instance;
  if (!session || !CanPlay(index)) return;
  SetDisLevelCat();  // the cat grid put away, the slide mode plays
  session->Begin({&kSlideMode, 0, index}, session->pack);
  StartLevelInPlay();
}

// ResetLevel goes first: it sets the board's trans_Level before Create_Level runs, and
// CurrentCameraSize reads the size from the new level object.
void Manager::StartLevelInPlay() {
  indexHint = 0;
  ResetLevel();
  if (Manager_Map::Instance) Manager_Map::Instance->Create_Level();
  PlayScreen* front = ScreenOverBoard();
  if (front) {
    front->EnbCameraSize(CurrentCameraSize());
    front->SetTextGamePlay(NumberInPlay());
  }
  PostPlayLevel();
  PathStrip* hint = HintStrip();
  if (hint) hint->SetPanelShown(false);
  // Hidden for each start, since the previous level may have left the overlay showing; only a
  // teaching session brings it back.
  if (front && front->Tutorial()) front->Tutorial()->SetActive(false);
  const PlaySession* session = PlaySession::Instance;
  if (session && session->Teaches() && front && front->Tutorial()) {
    Start_Tutorial();
    if (hint) hint->Set_Enb_Hint(true);
  } else if (hint) {
    hint->ShowPaidHint();
  }
}

void Manager::LoadDaily(DailyStart start) {
  PlaySession* session = PlaySession::Instance;
  if (!session) return;
  SetDisLevelCat();
  const std::vector<Cell> tiles = DailyLayout(DateOfDay(start.day));
  D_Map_Hint::Info_List map;
  for (Cell c : tiles) map.list.push_back({CellX(c), CellY(c)});
  D_Map_Hint::Info_List_Hint path;
  SlideBoard board;
  for (Cell c : tiles) board.grid.Set(c, 1);
  if (!tiles.empty()) board.start = tiles[0];
  const ExactSlideResult solved = SolveExactSlide(board, {.maxStates = kParStates});
  for (Cell c : solved.path) path.list.push_back({c.i, c.j});
  // Reset first, so an unsettled solve does not leave another day's par behind.
  dailyPar_.reset();
  if (solved.status == ExactSlideResult::Status::Solved) dailyPar_ = solved.swipes;
  D_Map_Hint& record = session->dailyRecord;
  // Emptied before filling, so the new day's level is element 0 of each list, matching the level
  // number 1 passed to Begin.
  record = {};
  record.list_Design_Map.push_back(std::move(map));
  record.list_Design_Hint.push_back(std::move(path));
  record.list_Camera_Size.push_back(CameraSizeFor(tiles));
  session->Begin({&kDailyMode, 0, 1}, &record, start);
  StartLevelInPlay();
}

namespace {
// The overlay's first kTutorialSteps children are the hand's steps; what follows them (the
// tutorial's text) stays shown with the overlay.
void ShowTutorialStep(Object& tutorial, int step) {
  for (int k = 0; k < std::min(kTutorialSteps, tutorial.ChildCount()); ++k)
    tutorial.Child(k)->SetActive(k == step);
}
}  // namespace

void Manager::Start_Tutorial() {
  PlayScreen* front = ScreenOverBoard();
  if (!front || !front->Tutorial()) return;
  ShowTutorialStep(*front->Tutorial(), 0);
  front->Tutorial()->SetActive(true);
  front->TutorialStep() = 0;
}

// Also reopens an overlay that the last swipe closed: after four swipes the step is 4 and the
// overlay hidden, and one undo makes it 3 and shows the fourth hand again.
void Manager::Back_Tutorial() {
  PlayScreen* front = ScreenOverBoard();
  if (!front || !front->Tutorial() || front->TutorialStep() <= 0) return;
  front->TutorialStep() -= 1;
  ShowTutorialStep(*front->Tutorial(), front->TutorialStep());
  front->Tutorial()->SetActive(true);
}

// The pet is kept from moving while the level is replaced and released once the new board is laid
// out.
void Manager::NextLevel() {
  PlaySession* session = PlaySession::Instance;
  const int32_t next = NumberInPlay() + 1;
  if (!session || !CanPlay(next)) return;  // the player stays on the won level
  Player_Control* pet = Player_Control::Instance;
  if (pet) pet->isCanMove = false;
  session->Begin({&kSlideMode, 0, next}, session->pack);
  StartLevelInPlay();
  if (pet) {
    pet->isDown = false;
    pet->isCanMove = true;
  }
}

void Manager::PostPlayLevel() {
  if (FBAPI::Instance && ScreenOverBoard())
    FBAPI::Instance->PostEvent(std::to_string(ScreenOverBoard()->Version()) + "_PlayLevel_" +
                               std::to_string(NumberInPlay()));
}

// Does nothing until the board reports a win. The win is recorded last, so the calls before it run
// without this win set.
void Manager::Check_Win() {
  if (!Manager_Map::Instance || !Manager_Map::Instance->Check_Win()) return;
  if (HintStrip()) HintStrip()->Default_Hint();
  if (Player_Control::Instance) Player_Control::Instance->Set_Animation_Win();
  if (ScreenOverBoard()) ScreenOverBoard()->WinPanel();
  SetWin(true);
}

// The level object is only hidden here; the next ResetLevelSlide destroys it.
void Manager::SetDisLevel() {
  if (transParrentLevel && transParrentLevel->ChildCount() > 0)
    transParrentLevel->Child(0)->SetActive(false);
  SetWin(false);  // a level put away is no longer current, won or not
}

void Manager::Next_Tutorial() {
  PlayScreen* front = ScreenOverBoard();
  if (!front || !front->Tutorial()) return;
  Object& tutorial = *front->Tutorial();
  front->TutorialStep() += 1;
  // Steps 0 to 3 each show one hand; the fourth swipe makes the step 4 and closes the overlay.
  if (front->TutorialStep() < kTutorialSteps) {
    ShowTutorialStep(tutorial, front->TutorialStep());
  } else {
    tutorial.SetActive(false);
  }
}

void CheckCameraSize::OnEnable() {
  if (ManagerMusic* m = ManagerMusic::Instance) {
    m->BackGround(false);
    m->BackGroundGamePlay(true);
  }
}

// Mirrors OnEnable, stopping one track before starting the other. The camera is handed back even
// when there is no music manager.
void CheckCameraSize::OnDisable() {
  if (ManagerMusic* m = ManagerMusic::Instance) {
    m->BackGroundGamePlay(false);
    m->BackGround(true);
  }
  if (ScreenOverBoard()) ScreenOverBoard()->DisCameraSize();
}

}  // namespace sp

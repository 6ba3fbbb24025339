#include "frontend/manager_canvas.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "audio/manager_music.h"
#include "board/manager_map.h"
#include "board/player_control.h"
#include "frontend/back_key.h"
#include "frontend/daily_streak_label.h"
#include "frontend/panel_effect.h"
#include "frontend/progress.h"
#include "frontend/progress_rules.h"
#include "hints/hint_display.h"
#include "levels/board_mode.h"
#include "levels/daily_rules.h"
#include "levels/level_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace sp {

namespace {
constexpr float kBannerDelay = 0.5f;

// The level lists a pack button opens: the list (the pack's index, kMainList for the main pack,
// as MenuPackGame takes it) and the fade action that opens it.
// A level list, the fade that shows it, and the fade back to the screen it is chosen on: the
// packs' lists from the pack menu, the main pack's from the start screen.
struct ListAction {
  int32_t list;
  FadeAction action;
  FadeAction back;
};
constexpr ListAction kListActions[] = {
    {1, FadeAction::Pack1List, FadeAction::BackToPackMenu},
    {2, FadeAction::Pack2List, FadeAction::BackToPackMenu},
    {3, FadeAction::Pack3List, FadeAction::BackToPackMenu},
    {4, FadeAction::Pack4List, FadeAction::BackToPackMenu},
    {ManagerCanvas::kMainList, FadeAction::MainList, FadeAction::ToStart}};

const ListAction* ListOfPack(int32_t index) {
  for (const ListAction& l : kListActions)
    if (l.list == index) return &l;
  return nullptr;
}

const ListAction* ListOfAction(FadeAction action) {
  for (const ListAction& l : kListActions)
    if (l.action == action) return &l;
  return nullptr;
}

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void ManagerCanvas::Awake() {
  Instance = this;
  RegisterOperations();
  InitProgressStore(*engine().store, dControl);
}

ManagerCanvas::~ManagerCanvas() {
  if (Instance == this) Instance = nullptr;
}

void ManagerCanvas::RegisterOperations() {
  RegisterOperation("SetGoFly", [this] { SetGoFly(); });
  RegisterOperation("DelayPerfect", [this] { DelayPerfect(); });
  RegisterOperation("Show_Full_Ads", [this] { Show_Full_Ads(); });
  RegisterOperation("DelayAfterPanelRatting", [this] { DelayAfterPanelRatting(); });
}

void ManagerCanvas::Start() {
  auto wire = [](Button* b, std::function<void()> f) {
    if (b) b->AddListener(std::move(f));
  };
  wire(btnMenu, [this] { MenuPackGame(8); });
  wire(btnBackMenuPack, [this] { BackMenuPackGame(); });
  wire(btnMenuPack1, [this] { MenuPackGame(1); });
  wire(btnMenuPack2, [this] { MenuPackGame(2); });
  wire(btnMenuPack3, [this] { MenuPackGame(3); });
  wire(btnMenuPack4, [this] { MenuPackGame(4); });
  wire(btnBackLevel, [this] { BackLevelGame(); });
  wire(btnBackMenuFromGamePlay, [this] { BackLevelGameFromGamePlay(); });
  wire(btnEnbPauseGamePlay, [this] { SetOpenPause(true); });
  wire(btnEnbPauseStartGame, [this] { SetOpenPause(false); });
  wire(btnDisPause, [this] { SetDisPause(); });
  wire(btnPlayNow, [this] { PlayNow(); });
  wire(btnDaily, [this] { PlayDaily(); });
  wire(btnReload, [this] { BtnReload(); });
  wire(btnShop, [this] { OpenShop(ShopNote::Price); });
  wire(btnPlusShop, [this] { OpenShop(ShopNote::Price); });
  wire(btnOutShop, [this] { OutShop(); });
  wire(btnOkGift, [this] { SetCloseGift(); });
  SetSound();
  SetAddList();
  SetLevelIndex();
  SetStarMenu();
  SetTextHint();
  if (startLevel > 0) {
    // The designer's shortcut goes straight to the level, as Play now does.
    Show(objStart, false);
    LoadLevel(startLevel);
  }
}

void ManagerCanvas::SetSound() {
  for (Button* b :
       {btnMenu, btnBackMenuPack, btnMenuPack1, btnMenuPack2, btnMenuPack3, btnMenuPack4,
        btnBackLevel, btnBackMenuFromGamePlay, btnEnbPauseGamePlay, btnEnbPauseStartGame,
        btnDisPause, btnPlayNow, btnReload, btnShop, btnPlusShop, btnOutShop, btnOkGift}) {
    if (b)
      b->AddListener([] {
        if (ManagerMusic::Instance) ManagerMusic::Instance->ButtonSound();
      });
  }
}

// Fade requests: store the action, show the fade; the fade performs it when the screen is covered.
void ManagerCanvas::MenuGame() {
  if (!panelEffect) return;
  panelEffect->Request(FadeAction::ToPackMenu);
  Show(panelFade, true);
}

void ManagerCanvas::MenuPackGame(int32_t index) {
  const ListAction* chosen = ListOfPack(index);
  if (!chosen || !panelEffect) return;
  panelEffect->Request(chosen->action);
  Show(panelFade, true);
}

void ManagerCanvas::BackMenuPackGame() {
  if (!panelEffect) return;
  panelEffect->Request(FadeAction::ToStart);
  Show(panelFade, true);
}

void ManagerCanvas::BackLevelGame() {
  const ListAction* shown = ListOfPack(navigation.list);
  if (!shown || !panelEffect) return BackMenuPackGame();
  panelEffect->Request(shown->back);
  Show(panelFade, true);
}

void ManagerCanvas::PlayNow() {
  if (!panelEffect) return;
  panelEffect->Request(FadeAction::PlayNow);
  Show(panelFade, true);
}

void ManagerCanvas::BackLevelGameFromGamePlay() {
  world().time.timeScale = 1;
  // A go banner still to come belongs to the level being left, not to the level select.
  CancelInvoke("SetGoFly");
  Show(objGoPerfect, false);
  // The level is left now: a slide under way stops where it is, so nothing is won behind the
  // fade.
  if (Player_Control* pet = Player_Control::Instance) pet->isCanMove = false;
  if (!panelEffect) return;
  panelEffect->Request(FadeAction::LeavePlay);
  Show(panelFade, true);
}

// Actions, run by the fade.
void ManagerCanvas::ShowNavigation() {
  const Screen s = navigation.screen;
  Show(objStart, s == Screen::Start || (s == Screen::LevelSelect && navigation.overStart));
  Show(objMenu, s == Screen::PackMenu);
  Show(objLevel, s == Screen::LevelSelect);
  const std::pair<Object*, int32_t> lists[] = {
      {objLevel8, kMainList}, {objLevel1, 1}, {objLevel2, 2}, {objLevel3, 3}, {objLevel4, 4}};
  for (auto [list, id] : lists) Show(list, s == Screen::LevelSelect && navigation.list == id);
  Show(objGamePlay, s == Screen::Play);
  if (s == Screen::LevelSelect) SetStarLevel();
}

bool ManagerCanvas::PlayOnTop() const {
  if (navigation.screen != Screen::Play || (panelFade && panelFade->ActiveInHierarchy()))
    return false;
  const ManagerBack* back = ManagerBack::Instance;
  return !back || !objGamePlay || back->TopPanel() == objGamePlay;
}

void ManagerCanvas::MenuControl() {
  navigation.screen = Screen::PackMenu;
  ShowNavigation();
}

void ManagerCanvas::MenuPackControl(int32_t index) {
  const ListAction* chosen = ListOfAction(static_cast<FadeAction>(index));
  if (!chosen) return;
  const int32_t list = chosen->list;
  navigation = {Screen::LevelSelect, list, navigation.screen == Screen::Start};
  ShowNavigation();
}

void ManagerCanvas::BackMenuPackControl() {
  navigation.screen = Screen::Start;
  ShowNavigation();
}

void ManagerCanvas::BackLevelControl() {
  navigation.screen = Screen::PackMenu;
  ShowNavigation();
}

void ManagerCanvas::LoadLevelControl() {
  PlaySession* session = PlaySession::Instance;
  if (!session) return;
  // A level that cannot be played leaves the player on the list it was chosen from.
  if (!session->chosen.mode->canPlay(*session)) {
    session->chosen = {};
    return;
  }
  navigation.screen = Screen::Play;
  ShowNavigation();
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  session->chosen.mode->load(*session);
}

void ManagerCanvas::BackLevelControlFromGamePlay() {
  PlaySession* session = PlaySession::Instance;
  // Back to the list the level was started from.
  navigation = {Screen::LevelSelect, session ? session->Mode().list(*session) : kMainList, false};
  ShowNavigation();
  SetDisPause();
  Show(objWin, false);
  if (Manager_Map::Instance) Manager_Map::Instance->Default_Player();
  if (Manager::Instance) Manager::Instance->SetDisLevel();
  if (!session) return;
  session->Mode().leave(*session);
  session->End();
}

void ManagerCanvas::PlayNowControl() {
  navigation = {Screen::Play, kMainList, false};
  ShowNavigation();
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  indexValuePlayNow = ChooseLevelPlayNow();
  LoadLevel(indexValuePlayNow);
}

void ManagerCanvas::PlayDaily() {
  if (PlaySession* session = PlaySession::Instance) session->chosen = {&kDailyMode, 0, 1};
  LoadLevelControl();
}

void ManagerCanvas::LoadDailyControl() {
  if (Player_Control* pet = Player_Control::Instance) {
    pet->isMoveLast = false;
    pet->point_End = pet->point_Start;
  }
  const double now =
      static_cast<double>(world().time.startEpoch) + world().time.realtimeSinceStartup;
  // The level's day, instant and zone are fixed now; a clock turned back serves the last won
  // day's level again, never an older one. The zone's offset is what the local clock reads less
  // the instant (tm_gmtoff is not on every platform the game builds for).
  const std::tm local = world().time.LocalNow();
  constexpr int64_t kSecondsPerDay = 86400, kSecondsPerHour = 3600, kSecondsPerMinute = 60;
  const int64_t instant = static_cast<int64_t>(now);
  const int64_t localSeconds =
      DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}) * kSecondsPerDay +
      local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec;
  const DailyStart start{DailyDayToServe(Today(), StoredDailyStreak(*engine().store)), instant,
                         static_cast<int32_t>((localSeconds - instant) / kSecondsPerMinute)};
  Manager::Instance->LoadDaily(start);
  // The title pill holds about "Level 80"; the date goes to the log.
  if (namelevelGamePlaytext) namelevelGamePlaytext->text = "Daily";
  engine().log.Info("daily level " + DateText(DateOfDay(start.day)));
  currentBegin = currentDate = now;
}

int64_t ManagerCanvas::Today() const {
  const std::tm now = world().time.LocalNow();
  return DayNumber({now.tm_year + 1900, now.tm_mon + 1, now.tm_mday});
}

int32_t ManagerCanvas::ChooseLevelPlayNow() {
  return PlayNowLevel(engine().store->Read(kMainPackProgressKey));
}

void ManagerCanvas::LoadLevel(int32_t index) {
  PlaySession* session = PlaySession::Instance;
  if (!session || (Manager::Instance && !Manager::Instance->CanPlay(index))) {
    navigation.screen = Screen::Start;  // Play now's screen stays where it was
    ShowNavigation();
    return;
  }
  // A cat level chosen before may never have started: another fade took its place.
  session->chosen = {&kSlideMode, 0, index};
  navigation = {Screen::Play, kMainList, false};
  ShowNavigation();
  Show(obj_Tutorial, false);
  if (Player_Control* pet = Player_Control::Instance) {
    pet->isMoveLast = false;
    pet->point_End = pet->point_Start;
  }
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  if (Manager::Instance) Manager::Instance->LoadLevel(index);
  double now = static_cast<double>(world().time.startEpoch) + world().time.realtimeSinceStartup;
  currentBegin = currentDate = now;
}

void ManagerCanvas::SetOpenPause(bool isGamePlay) {
  if (Manager::Instance && Manager::Instance->isWin) return;
  world().time.timeScale = 0;
  Show(objPauseGamePlay, false);
  Show(objPauseStartGame, false);
  Show(isGamePlay ? objPauseGamePlay : objPauseStartGame, true);
  Show(objPause, true);
}

void ManagerCanvas::SetDisPause() {
  world().time.timeScale = 1;
  Show(objPause, false);
}

void ManagerCanvas::BtnReload() {
  // A won level's flow runs to its end: a restart would replace its banner and strand it.
  if (lockControl || (Manager::Instance && Manager::Instance->isWin)) return;
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  if (PlaySession* session = PlaySession::Instance; session && session->InPlay())
    session->Mode().reload(*session);
}

void ManagerCanvas::BtnUndo() {
  if (lockControl) return;
  if (PlaySession* session = PlaySession::Instance; session && session->InPlay())
    session->Mode().undo(*session);
}

void ManagerCanvas::BtnReloadSlide() {
  Manager_Canvas* hint = Manager_Canvas::Instance;
  if (hint && hint->isHint) {
    // The hint paid for (or level 1's free one) stays: the path starts again from its first
    // arrow, and level 1's tutorial from its first step.
    hint->Show_Path();
    if (PlaySession::Instance && PlaySession::Instance->Teaches() && Manager::Instance)
      Manager::Instance->Start_Tutorial();
    return;
  }
  if (Manager_Map::Instance) Manager_Map::Instance->Default_Level();
  if (hint) hint->Default_Hint();
  if (Player_Control::Instance) Player_Control::Instance->Reload_Player();
}

void ManagerCanvas::OpenLeave() {
  Show(objLeave, true);
}
void ManagerCanvas::Close_Stay_Leave() {
  Show(objLeave, false);
}
void ManagerCanvas::QuitLeave() {
  engine().Quit();
}

void ManagerCanvas::SetGoFly() {
  if (!objGoPerfect) return;
  objGoPerfect->SetActive(false);
  if (Object* banner = objGoPerfect->Child(0)) {
    Show(banner->Child(0), false);
    Show(banner->Child(1), true);
  }
  if (auto* p = objGoPerfect->Get<Perfect>()) p->indexKey = 2;
  objGoPerfect->SetActive(true);
}

void ManagerCanvas::EndGoFly() {
  // A go banner that ends while a won level's flow runs leaves its lock alone.
  if (Manager::Instance && Manager::Instance->isWin) return;
  lockControl = false;
}

void ManagerCanvas::SetNextLevel() {
  lockControl = false;
  SetGoFly();
}

void ManagerCanvas::SetStarLevel() {
  // The counter of the list shown: the main pack's stars, or the cat pack's own.
  const bool main = navigation.list == kMainList;
  const std::optional<std::string> text =
      StarCounterText(engine().store->Read(main ? std::string(kMainPackProgressKey)
                                                : CatPackProgressKey(navigation.list)),
                      main ? kMainPackLevels : kCatPackLevels);
  Show(obj_Star_Level, text.has_value());
  if (text && text_Star) text_Star->text = *text;
}

void ManagerCanvas::EnbCameraSize(float size) {
  if (Camera* cam = MainCamera(world())) cam->orthographicSize = size;
}

void ManagerCanvas::DisCameraSize() {
  if (Camera* cam = MainCamera(world())) cam->orthographicSize = 6;
}

void ManagerCanvas::SetTextGamePlay(int32_t level) {
  if (namelevelGamePlaytext) namelevelGamePlaytext->text = "Level " + std::to_string(level);
}

}  // namespace sp

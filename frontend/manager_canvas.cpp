#include "frontend/manager_canvas.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "audio/manager_music.h"
#include "board/manager_map.h"
#include "board/player_control.h"
#include "frontend/panel_effect.h"
#include "frontend/progress.h"
#include "frontend/progress_rules.h"
#include "hints/manager_canvas_hint.h"
#include "levels/manager.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace sp {

namespace {
constexpr float kBannerDelay = 0.5f;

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
  wire(btnReload, [this] { BtnReload(); });
  wire(btnShop, [this] { EnbShop(); });
  wire(btnPlusShop, [this] { EnbShop(); });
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
  for (Button* b : {btnMenu, btnBackMenuPack, btnMenuPack1, btnMenuPack2, btnMenuPack3, btnMenuPack4,
                    btnBackLevel, btnBackMenuFromGamePlay, btnEnbPauseGamePlay, btnEnbPauseStartGame,
                    btnDisPause, btnPlayNow, btnReload, btnShop, btnPlusShop, btnOutShop, btnOkGift}) {
    if (b) b->AddListener([] {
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
  FadeAction action = FadeAction::None;
  switch (index) {
    case 1: action = FadeAction::Pack1List; break;
    case 2: action = FadeAction::Pack2List; break;
    case 3: action = FadeAction::Pack3List; break;
    case 4: action = FadeAction::Pack4List; break;
    case 8: action = FadeAction::MainList; break;
    default: return;
  }
  if (!panelEffect) return;
  panelEffect->Request(action);
  Show(panelFade, true);
}

void ManagerCanvas::BackMenuPackGame() {
  if (!panelEffect) return;
  panelEffect->Request(FadeAction::ToStart);
  Show(panelFade, true);
}

void ManagerCanvas::BackLevelGame() { BackMenuPackGame(); }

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
  if (!panelEffect) return;
  panelEffect->Request(FadeAction::LeavePlay);
  Show(panelFade, true);
}

// Actions, run by the fade.
void ManagerCanvas::MenuControl() {
  Show(objStart, false);
  Show(objMenu, true);
}

void ManagerCanvas::MenuPackControl(int32_t index) {
  Show(objMenu, false);
  Show(objLevel, true);
  SetStarLevel();
  switch (static_cast<FadeAction>(index)) {
    case FadeAction::Pack1List: Show(objLevel1, true); break;
    case FadeAction::Pack2List: Show(objLevel2, true); break;
    case FadeAction::Pack3List: Show(objLevel3, true); break;
    case FadeAction::Pack4List: Show(objLevel4, true); break;
    case FadeAction::MainList: Show(objLevel8, true); break;
    default: break;
  }
}

void ManagerCanvas::BackMenuPackControl() {
  Show(objStart, true);
  Show(objMenu, false);
  Show(objLevel, false);
}

void ManagerCanvas::BackLevelControl() {
  Show(objMenu, true);
  for (Object* o : {objLevel1, objLevel2, objLevel3, objLevel4, objLevel}) Show(o, false);
}

void ManagerCanvas::LoadLevelControl() {
  // A level that cannot be played leaves the player on the list it was chosen from.
  if (!boardMode->canPlay(*this)) {
    boardMode = &kSlideMode;
    return;
  }
  for (Object* o : {objLevel1, objLevel2, objLevel3, objLevel4, objLevel, objStart}) Show(o, false);
  Show(objGamePlay, true);
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  boardMode->load(*this);
}

void ManagerCanvas::BackLevelControlFromGamePlay() {
  Show(objGamePlay, false);
  SetDisPause();
  Show(objWin, false);
  if (Manager_Map::Instance) Manager_Map::Instance->Default_Player();
  if (Manager::Instance) {
    Manager::Instance->SetDisLevel();
    Manager::Instance->isWin = false;  // no level is current once the player has left it
  }
  SetStarLevel();
  Show(objLevel, true);
  boardMode->leave(*this);
  boardMode = &kSlideMode;
}

void ManagerCanvas::PlayNowControl() {
  Show(objStart, false);
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  indexValuePlayNow = ChooseLevelPlayNow();
  LoadLevel(indexValuePlayNow);
}

int32_t ManagerCanvas::ChooseLevelPlayNow() {
  return PlayNowLevel(engine().store->Read("LevelN8"));
}

void ManagerCanvas::LoadLevel(int32_t index) {
  if (Manager::Instance && !Manager::Instance->CanPlay(index)) {
    Show(objStart, true);  // Play now's screen stays where it was
    return;
  }
  indexLevel = index;
  // A cat level chosen before may never have started: another fade took its place.
  boardMode = &kSlideMode;
  Show(objGamePlay, true);
  Show(objStart, false);
  Show(obj_Tutorial, false);
  if (Player_Control* pet = Player_Control::Instance) {
    pet->isMoveLast = false;
    pet->point_End = pet->point_Start;
  }
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  if (Manager::Instance) Manager::Instance->LoadLevel(indexLevel);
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
  if (lockControl) return;
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  boardMode->reload(*this);
}

void ManagerCanvas::BtnReloadSlide() {
  Manager_Canvas* hint = Manager_Canvas::Instance;
  if (hint && hint->isHint) {
    // The hint paid for (or level 1's free one) stays: the path starts again from its first
    // arrow, and level 1's tutorial from its first step.
    hint->Show_Path();
    if (indexLevel == 1 && Manager::Instance) Manager::Instance->Start_Tutorial();
    return;
  }
  if (Manager_Map::Instance) Manager_Map::Instance->Default_Level();
  if (hint) hint->Default_Hint();
  if (Player_Control::Instance) Player_Control::Instance->Reload_Player();
}

void ManagerCanvas::OpenLeave() { Show(objLeave, true); }
void ManagerCanvas::Close_Stay_Leave() { Show(objLeave, false); }
void ManagerCanvas::QuitLeave() { engine().Quit(); }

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

void ManagerCanvas::EndGoFly() { lockControl = false; }

void ManagerCanvas::SetNextLevel() {
  lockControl = false;
  SetGoFly();
}

void ManagerCanvas::SetStarLevel() {
  int32_t stars = engine().store->Read("LevelN8");
  if (stars >= 2) {
    Show(obj_Star_Level, true);
    if (text_Star) text_Star->text = std::to_string(stars) + "/" + std::to_string(kMainPackLevels);
  } else {
    Show(obj_Star_Level, false);
  }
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

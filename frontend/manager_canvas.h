#pragma once
// The front-end controller: owns every screen of the main scene, starts levels, runs the win
// flow and the coin display. It initialises the progress store when it is created.
//
// Its operations are split by job over several files: manager_canvas.cpp (start-up, screens,
// fades, pause, reload, banner), manager_canvas_levels.cpp (level select), manager_canvas_win.cpp
// (win flow, gifts, rating prompt), manager_canvas_shop.cpp (coins and the shop panel).
#include <cstdint>
#include <string>
#include <vector>

#include "levels/board_mode.h"
#include "levels/design_records.h"
#include "levels/play_session.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/render/graphic.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "services/advert_rules.h"
#include "shop/manager_shop.h"

namespace sp {

class PanelEffect;

class ManagerCanvas : public Component, public PlayScreen {
 public:
  static inline ManagerCanvas* Instance = nullptr;

  // Screens and panels.
  Object* objStart = nullptr;
  Object* objMenu = nullptr;
  Object* objLevel = nullptr;
  Object* objLevel1 = nullptr;
  Object* objLevel2 = nullptr;
  Object* objLevel3 = nullptr;
  Object* objLevel4 = nullptr;
  Object* objLevel8 = nullptr;
  Object* objGamePlay = nullptr;
  Object* objPause = nullptr;
  Object* objPauseGamePlay = nullptr;
  Object* objPauseStartGame = nullptr;
  Object* objWin = nullptr;
  Object* objLeave = nullptr;
  Object* obj_Tutorial = nullptr;
  Object* objGoPerfect = nullptr;
  Object* obj_Star_Level = nullptr;
  Text* text_Star = nullptr;
  Object* panelFade = nullptr;
  PanelEffect* panelEffect = nullptr;
  int32_t indexValuePlayNow = 0;
  bool lockControl = false;
  int32_t vesion = 0;
  DControl dControl;

  // The seventeen buttons wired on the first frame.
  Button* btnMenu = nullptr;
  Button* btnBackMenuPack = nullptr;
  Button* btnMenuPack1 = nullptr;
  Button* btnMenuPack2 = nullptr;
  Button* btnMenuPack3 = nullptr;
  Button* btnMenuPack4 = nullptr;
  Button* btnBackLevel = nullptr;
  Button* btnBackMenuFromGamePlay = nullptr;
  Button* btnEnbPauseGamePlay = nullptr;
  Button* btnEnbPauseStartGame = nullptr;
  Button* btnDisPause = nullptr;
  Button* btnPlayNow = nullptr;
  Button* btnReload = nullptr;
  Button* btnUndo = nullptr;  // beside restart; not one of the seventeen
  Button* btnShop = nullptr;
  Button* btnPlusShop = nullptr;
  Button* btnOutShop = nullptr;
  Button* btnOkGift = nullptr;

  // Level play.
  int32_t index_Tutorial = 0;
  Text* namelevelGamePlaytext = nullptr;

  // Level select.
  Object* transLevel8 = nullptr;
  std::vector<Object*> LevelN8;
  std::vector<Object*> Level;
  Text* textStarMenu1 = nullptr;
  Text* textStarMenu2 = nullptr;
  Text* textStarMenu3 = nullptr;
  Text* textStarMenu4 = nullptr;
  Text* amoutStar = nullptr;
  int32_t indexAmountStar = 0;

  // Win flow. Times are seconds since the epoch; they start at kEarliestTime (advert_rules.h).
  int32_t count_Level_Win = 0;
  int32_t value_Check_Level_Win = 2;
  int32_t count_Ads_FullBanner = 0;
  double currentBegin = kEarliestTime;
  double currentDate = kEarliestTime;
  double seconds = 0;
  Text* textPercentGift = nullptr;
  float percentCurrent = 0;
  bool isNotPercent = false;
  Object* objGiftOpen = nullptr;
  Object* objGiftTextNotOpen = nullptr;
  Object* blurNext = nullptr;
  bool lockNextBtn = false;
  bool isRecived = false;
  // What the win in progress changes in the store, committed as one before WinPanel returns.
  StoreChanges winChanges;
  Object* objRatting = nullptr;
  Text* textSwipesWin = nullptr;  // "N swipes · best possible M"; empty on a cat-grid win

  // Coins and the shop.
  Text* textHint = nullptr;
  Object* objShopPanel = nullptr;
  Animator* animShop = nullptr;
  int32_t indexRandomShop = 0;

  // ---- Navigation: what the front end shows follows from this one state -----------------
  enum class Screen : int32_t { Start, PackMenu, LevelSelect, Play };
  // The level select's list: the main pack's, or cat pack 1..4's.
  static constexpr int32_t kMainList = 8;
  struct Navigation {
    Screen screen = Screen::Start;
    int32_t list = kMainList;
    bool overStart = false;  // opened from the start screen, which stays shown under it
  };
  Navigation navigation;
  // Shows the screen and list `navigation` names, and hides every other one.
  void ShowNavigation();
  // The play screen is shown with no panel over it and no fade running: only then does the
  // board take the player's swipes and drags.
  bool PlayOnTop() const override;

  // Designer's shortcut (--level): a level to start as soon as the scene runs (0: none).
  int32_t startLevel = 0;

  void Awake() override;
  void Start() override;
  ~ManagerCanvas() override;
  bool ControlsLocked() const override { return lockControl; }
  int32_t Version() const override { return vesion; }
  Object* Tutorial() const override { return obj_Tutorial; }
  int32_t& TutorialStep() override { return index_Tutorial; }

  // Screens and fades (manager_canvas.cpp).
  void MenuGame();
  void MenuPackGame(int32_t index);
  void BackMenuPackGame();
  void BackLevelGame();
  void PlayNow();
  void BackLevelGameFromGamePlay();
  void MenuControl();
  void MenuPackControl(int32_t index);
  void BackMenuPackControl();
  void BackLevelControl();
  void LoadLevelControl();
  void BackLevelControlFromGamePlay();
  void PlayNowControl();
  // The start screen's Daily: the day's level on the play screen (no fade), in its own mode.
  void PlayDaily();
  void LoadDailyControl();
  int64_t Today() const;  // the local date, as a DayNumber
  int32_t ChooseLevelPlayNow();
  void LoadLevel(int32_t index);  // by number
  Button* btnDaily = nullptr;
  void SetOpenPause(bool isGamePlay);
  void SetDisPause();
  void BtnReload();
  void BtnUndo();  // the undo button, and the undo key while the play screen is on top
  void OpenLeave();
  void Close_Stay_Leave();
  void QuitLeave();
  void SetGoFly();
  void EndGoFly();
  void SetNextLevel();
  void SetStarLevel();  // the "/80" star counter of the level select
  void SetSound();      // the click sound on the seventeen buttons
  void EnbCameraSize(float size) override;
  void DisCameraSize() override;
  void SetTextGamePlay(int32_t level) override;

  // Level select (manager_canvas_levels.cpp).
  void SetAddList();
  void SetLevelIndex();
  void SetUnLockLevel();
  void SetStarMenu();
  void MathAmountStar();
  void LoadLevel(const std::string& text);  // from a level button

  // Win flow (manager_canvas_win.cpp).
  void WinPanel() override;
  void DelayPerfect();
  void SetPerfectFly();
  void EndPerfectFly();
  void NextLevel();
  // The win panel's other ways on: the level select (the daily level's: the start screen), and
  // the level won played again from its start; both through the fade.
  void LevelsFromWin();
  void ReplayFromWin();
  void ReplayControl();  // the fade's part of ReplayFromWin
  // The slide mode's part of EndPerfectFly and NextLevel (see levels/board_mode.h).
  void EndPerfectFlySlide();
  void NextLevelSlide();
  void WinPanelSlide();
  // The daily level's part: the streak kept, the swipes against par, no gift or score.
  void WinPanelDaily();
  void EndPerfectFlyDaily();
  void BtnReloadSlide();
  void SetPercentGift(int32_t index);
  void SetCheckGift(int32_t index, int32_t indexL);
  void SetOpenGift();
  void SetCloseGift();
  void OpenRatting(bool win80);
  void LaterRatting();
  void OkRattingPanel();
  void DelayAfterPanelRatting();
  void BtnRating();
  void BtnShareFacebook();
  void BtnLeaderBroad();
  void Show_Full_Ads();

  // Coins and the shop (manager_canvas_shop.cpp).
  void SetTextHint() override;
  void SetTextHint(int32_t minus) override;
  void SetTextHintPlus(int32_t plus);  // pays `plus` coins at once (the shop's payments)
  void EnbShop() override;             // for a hint the coins do not pay
  void OpenShop(ShopNote why);
  void OutShop();
  void DisShop();

  // ---- Cat grid mode (frontend/manager_canvas_cat.cpp): the four 60-level packs ------------
  // Each pack's buttons in level order, as LevelN8 for the main pack.
  std::vector<Object*> LevelN1, LevelN2, LevelN3, LevelN4;

  std::vector<Object*>* PackButtonsCat(int32_t pack);
  void SetUnLockLevelCat(int32_t pack) override;             // button looks from "LevelN" + pack
  void LoadLevelCat(int32_t pack, const std::string& text);  // from a pack's level button
  // The mode's parts of the front end's operations (see levels/board_mode.h).
  void LoadLevelCatControl();
  void WinPanelCat();  // the main pack's keys and gift meter stay as they are
  void EndPerfectFlyCat();
  void NextLevelCat();
  void BtnReloadCat();
  void BackLevelCatFromGamePlay();

 private:
  void RegisterOperations();
};

}  // namespace sp

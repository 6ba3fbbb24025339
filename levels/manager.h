#pragma once
// The level controller: turns a level number into a playable level from the design data, has the
// board build its grid, and hands a win to the front end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "levels/board_mode.h"
#include "levels/daily_rules.h"
#include "levels/design_records.h"
#include "levels/pack_loader.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace sp {

class Manager : public Component {
 public:
  static inline Manager* Instance = nullptr;

  Object* transParrentLevel = nullptr;
  Object* transBtn = nullptr;
  Template level_Control;
  Template obj_Point_Move;
  bool isWin = false;  // the level in play is won: written with the session's, by SetWin
  int32_t indexHint = 0;
  // Per level of the slide pack, why it cannot be played ("" when it can): from the pack loader.
  std::vector<std::string> levelFaults;

  void Awake() override { Instance = this; }
  ~Manager() override;

  // Whether level `index` of the slide pack exists and is sound; logs one warning naming the
  // fault when not.
  bool CanPlay(int32_t index);
  // The par of slide level `index`: the fewest swipes that win it, from the exact solver within
  // kParStates stored states (a few milliseconds at most), worked out once per level. Nothing for
  // a level that does not exist, is faulty or that the budget does not settle.
  static constexpr size_t kParStates = 60'000;
  std::optional<int32_t> Par(int32_t index);
  // The par of the slide level in play (the pack's, or the daily level's own).
  std::optional<int32_t> ParInPlay();
  void LoadLevel(int32_t index);
  // The daily level of day `day` (DayNumber): a record of its own in the play session, with the
  // exact solver's path as its designed path; the pack, its faults and pars stay untouched.
  void LoadDaily(DailyStart start);
  void NextLevel();
  void ResetLevel();
  // The slide mode's ResetLevel: the level object rebuilt from the design data.
  void ResetLevelSlide();
  void ChooseLoadLevel(int32_t indexLevel);
  void Check_Win();
  void SetWin(bool won);
  void SetDisLevel();
  // One accepted swipe of the level-1 tutorial.
  void Next_Tutorial();
  // Shows the level-1 tutorial from its first step (a level start, and a restart of level 1).
  void Start_Tutorial();
  // Undo of a tutorial swipe: the hand one step back.
  void Back_Tutorial();
  // Undo in the cat grid: the last cell taken back, as a tap on the one before it would.
  bool UndoCat();

  // ---- Cat grid mode ------------------------------------------------------------------------
  // The grid, the drawn path and the cat in catgrid/manager_cat.cpp; the hint reveal in
  // hints/cat_hint.cpp. A cell is an object of the cat level holding its button as child 0; the
  // level, `target` and `transCat` share one parent, so the cat's distances are in cell units.
  struct Info {
    int32_t iIndex = 0, jIndex = 0, value = 0;
  };
  template <class T>
  using CatGrid = std::array<std::array<T, kCatCols>, kCatRows>;

  CatGrid<int32_t> InputMath{};
  CatGrid<Object*> InputObjMath{};
  Info info;
  std::vector<Object*> BtnGrid;        // the drawn path, start button first
  std::vector<Object*> TransBtnArray;  // every cell of the level
  int32_t indexDir = 0;
  int32_t indexInList = 0;
  int32_t indexTypeCat = 0;
  float speed = 8;
  float xDistance = 0;
  bool isIdleCat = false;
  float timerIdleCat = 0;
  float timerDelayIdleCat = 0.2f;
  Object* transCat = nullptr;
  Object* target = nullptr;
  Object* transBtnGrid = nullptr;
  std::vector<Object*> ListBtnGridBegine;
  bool designHint = false;
  // The hint reveal.
  std::vector<int32_t> SuggestHint;
  std::string plusHint;
  bool isTestHint = false;
  std::vector<Object*> ListObjHint;
  std::string hint;
  // What connects the mode: the four 60-level packs (level n of pack k is element
  // 60 (k - 1) + n - 1), the screen part shown while a cat level is played, the parent of the
  // level object, the templates of a level (carrying Hint) and of a cell, and the guide hand.
  const CatPack* catPack = nullptr;
  Object* objCatGrid = nullptr;
  Object* catLevelParent = nullptr;
  Template level_Cat;
  Template obj_Cell;
  Object* catGuideHand = nullptr;

  void ConvertPositionToArray(float x, float y, Object& obj);
  int32_t CheckElement4Beside(float x, float y, Object& obj);
  int32_t CheckElement4BesideBack(Object& obj1, Object& obj2);
  void SetAddList(Object& obj);
  void SetRotateCat(int32_t type);
  void SetDisChildBtn(Object& obj);
  void MoveCat();
  void SetIdleCat();
  void ChangerObjBtnConvertBegine();
  void GetListBtn();

  void ReadSuggestHint(Object& obj);
  void SetObjHint();
  void GetObjHint();
  void GetObjHint_TayHuongDan();
  Routine DelayHint(bool isNormal);
  void ReadHint();
  // Lights step i of the designed path (cells i and i + 1); returns the relation found.
  int32_t SetHintStep(int32_t i);

  // Whether level `level` of pack `pack` exists and is sound; logs one warning when not.
  bool CanPlayCat(int32_t pack, int32_t level);
  // Starts a cat level: the slide board put away, the level built, its hint read.
  void LoadLevelCat(int32_t pack, int32_t level);
  // Hands every button back and rebuilds the level; the path is back to the start cell.
  void ResetLevelCat();
  // Puts the mode away: back to the slide mode.
  void SetDisLevelCat();
  Object* CurrentLevelCat() const { return currentCat_; }

 private:
  // Whether `cell` is a cell registered on the grid of the level in play.
  bool OnLevelCat(const Object& cell) const;
  float CurrentCameraSize() const;
  // The analytics event of a level start: vesion + "_PlayLevel_" + the level.
  void PostPlayLevel();
  Object* CurrentLevelObject() const;
  Object* current_ = nullptr;  // the level object laid out last
  // Lays the level in play out: the board, the camera, the title, the analytics event, the hint
  // strip and, on level 1, the tutorial.
  void StartLevelInPlay();
  std::vector<std::optional<int32_t>> pars_;  // by level of the slide pack, once worked out
  std::vector<bool> parsKnown_;
  std::optional<int32_t> dailyPar_;
  // The cat-grid level builder: lays the cells out, registers them, gives each its button from
  // the holder and seeds the path with the start cell's button.
  void ChooseLoadLevelCat(const CatLevel& level);
  void HandBackButtonsCat();
  const CatLevel* LevelDataCat() const;
  std::string NameCat() const;  // "cat-grid pack 2 level 7", for messages
  Object* currentCat_ = nullptr;
};

// On the play screen: switches the music to the play track while it is shown.
class CheckCameraSize : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sp

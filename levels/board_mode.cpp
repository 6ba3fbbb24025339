/*
 * Fills one table of function pointers per board mode, so a caller runs a mode's behaviour without
 * testing which mode it is. The entries are lambdas without captures: what they act on comes in as
 * the argument or from the Manager and Manager_Map singletons, which are checked for null before
 * use. Slide and daily share their undo and reset, while the cat grid has its own.
 */
#include "levels/board_mode.h"

#include "board/manager_map.h"
#include "board/player_control.h"
#include "frontend/manager_canvas.h"
#include "hints/hint_display.h"
#include "levels/level_rules.h"
#include "levels/manager.h"

namespace sp {

// The empty leave is still needed: an entry left out would be a null pointer, and calling it is
// undefined.
const BoardMode kSlideMode = {
    .levelCount = kMainPackLevels,
    .slides = true,
    // The level the level controller built, not a later choice on the level select.
    .level =
        [](const ManagerCanvas& f) {
          return Manager::Instance ? Manager::Instance->chooseLevel : f.indexLevel;
        },
    .progressKey = [](const ManagerCanvas&) { return std::string(kMainPackProgressKey); },
    .canPlay =
        [](const ManagerCanvas& f) {
          // Without a Manager the answer is yes, and load below then does nothing.
          return !Manager::Instance || Manager::Instance->CanPlay(f.indexLevel);
        },
    .load =
        [](ManagerCanvas& f) {
          if (Manager::Instance) Manager::Instance->LoadLevel(f.indexLevel);
        },
    // The board is put back in place; the level is not rebuilt.
    .reload = [](ManagerCanvas& f) { f.BtnReloadSlide(); },
    .undo =
        [](ManagerCanvas&) {
          if (Manager_Map::Instance) Manager_Map::Instance->UndoSlide();
        },
    .next = [](ManagerCanvas& f) { f.NextLevelSlide(); },
    .onWin = [](ManagerCanvas& f) { f.WinPanelSlide(); },
    .onWinShown = [](ManagerCanvas& f) { f.EndPerfectFlySlide(); },
    .leave = [](ManagerCanvas&) {},
    .reset = [](Manager& m) { m.ResetLevelSlide(); },
};

// A level here is a pack and a number together, both read from catChoice. slides is left out and
// so stays false.
const BoardMode kCatGridMode = {
    .levelCount = kCatPackLevels,
    .level = [](const ManagerCanvas& f) { return f.catChoice.level; },
    .progressKey = [](const ManagerCanvas& f) { return CatPackProgressKey(f.catChoice.pack); },
    .canPlay =
        [](const ManagerCanvas& f) {
          // Unlike the slide mode, no Manager means the level cannot be played.
          return Manager::Instance &&
                 Manager::Instance->CanPlayCat(f.catChoice.pack, f.catChoice.level);
        },
    .load = [](ManagerCanvas& f) { f.LoadLevelCatControl(); },
    .reload = [](ManagerCanvas& f) { f.BtnReloadCat(); },
    .undo =
        [](ManagerCanvas&) {
          if (Manager::Instance) Manager::Instance->UndoCat();
        },
    .next = [](ManagerCanvas& f) { f.NextLevelCat(); },
    .onWin = [](ManagerCanvas& f) { f.WinPanelCat(); },
    .onWinShown = [](ManagerCanvas& f) { f.EndPerfectFlyCat(); },
    .leave = [](ManagerCanvas& f) { f.BackLevelCatFromGamePlay(); },
    .reset = [](Manager& m) { m.ResetLevelCat(); },
};

// Must stay below kSlideMode, whose undo and reset are copied while this table is initialised.
// With a single level there is none to advance to, so next goes back out of play.
const BoardMode kDailyMode = {
    .levelCount = 1,
    .slides = true,
    .level = [](const ManagerCanvas&) { return int32_t{1}; },
    .progressKey = [](const ManagerCanvas&) { return std::string(); },
    .canPlay = [](const ManagerCanvas&) { return Manager::Instance != nullptr; },
    .load = [](ManagerCanvas& f) { f.LoadDailyControl(); },
    .reload = [](ManagerCanvas& f) { f.BtnReloadSlide(); },
    .undo = kSlideMode.undo,
    .next = [](ManagerCanvas& f) { f.BackLevelGameFromGamePlay(); },
    .onWin = [](ManagerCanvas& f) { f.WinPanelDaily(); },
    .onWinShown = [](ManagerCanvas& f) { f.EndPerfectFlyDaily(); },
    .leave =
        [](ManagerCanvas& f) {
          if (Manager::Instance) Manager::Instance->PutDailyAway();
          // The destination is stored before ShowNavigation, which is passed none.
          f.navigation = {ManagerCanvas::Screen::Start, ManagerCanvas::kMainList, false};
          f.ShowNavigation();
        },
    .reset = kSlideMode.reset,
};

}  // namespace sp

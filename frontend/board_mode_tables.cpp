// The board modes' tables (levels/board_mode.h): each entry runs the front end's part of the
// mode over the play session.
#include "board/manager_map.h"
#include "frontend/manager_canvas.h"
#include "levels/board_mode.h"
#include "levels/level_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"

namespace sp {

namespace {
// Looked up afresh on each call, since ManagerCanvas sets Instance in Awake and clears it when
// destroyed; callers test the result for null.
ManagerCanvas* Front() {
  return ManagerCanvas::Instance;
}
}  // namespace

const BoardMode kSlideMode = {
    .levelCount = kMainPackLevels,
    .slides = true,
    .stripHint = true,
    .teaches = true,
    .giftMeter = true,
    .progressKey = [](const PlaySession&) { return std::string(kMainPackProgressKey); },
    .list = [](const PlaySession&) { return ManagerCanvas::kMainList; },
    .canPlay =
        [](const PlaySession& s) {
          // With no Manager the level counts as playable, unlike in the cat and daily modes; load
          // below then does nothing.
          return !Manager::Instance || Manager::Instance->CanPlay(s.chosen.number);
        },
    .load =
        [](PlaySession& s) {
          if (Manager::Instance) Manager::Instance->LoadLevel(s.chosen.number);
        },
    // The board is put back in place; the level is not rebuilt.
    .reload =
        [](PlaySession&) {
          // BtnReloadSlide goes one of two ways: an active hint only restarts its path (and level
          // 1's tutorial), otherwise board, hint and pet are all reset.
          if (Front()) Front()->BtnReloadSlide();
        },
    .undo =
        [](PlaySession&) {
          if (Manager_Map::Instance) Manager_Map::Instance->UndoSlide();
        },
    .next =
        [](PlaySession&) {
          if (Front()) Front()->NextLevelSlide();
        },
    .onWin =
        [](PlaySession&) {
          if (Front()) Front()->WinPanelSlide();
        },
    .onWinShown =
        [](PlaySession&) {
          if (Front()) Front()->EndPerfectFlySlide();
        },
    .leave = [](PlaySession&) {},
    .reset = [](Manager& m) { m.ResetLevelSlide(); },
};

// One table serves every cat pack: key and list come from the level in play, so a level of pack 3
// returns to list 3, which ShowNavigation maps to objLevel3.
const BoardMode kCatGridMode = {
    .levelCount = kCatPackLevels,
    .progressKey = [](const PlaySession& s) { return CatPackProgressKey(s.level.id.pack); },
    .list = [](const PlaySession& s) { return s.level.id.pack; },
    .canPlay =
        [](const PlaySession& s) {
          // Reads chosen, not level, because LoadLevelControl asks before anything is loaded; a
          // false answer clears the choice and keeps the player on the list.
          return Manager::Instance && Manager::Instance->CanPlayCat(s.chosen.pack, s.chosen.number);
        },
    .load =
        [](PlaySession&) {
          if (Front()) Front()->LoadLevelCatControl();
        },
    .reload =
        [](PlaySession&) {
          if (Front()) Front()->BtnReloadCat();
        },
    .undo =
        [](PlaySession&) {
          if (Manager::Instance) Manager::Instance->UndoCat();
        },
    .next =
        [](PlaySession&) {
          if (Front()) Front()->NextLevelCat();
        },
    .onWin =
        [](PlaySession&) {
          if (Front()) Front()->WinPanelCat();
        },
    .onWinShown =
        [](PlaySession&) {
          if (Front()) Front()->EndPerfectFlyCat();
        },
    .leave =
        [](PlaySession&) {
          if (Front()) Front()->BackLevelCatFromGamePlay();
        },
    .reset = [](Manager& m) { m.ResetLevelCat(); },
};

// Copies reload, undo and reset out of kSlideMode, so that table must stay defined above this one.
const BoardMode kDailyMode = {
    .levelCount = 1,
    .slides = true,
    .stripHint = true,
    .keepsStreak = true,
    .progressKey = [](const PlaySession&) { return std::string(); },
    .list = [](const PlaySession&) { return ManagerCanvas::kMainList; },
    .canPlay = [](const PlaySession&) { return Manager::Instance != nullptr; },
    .load =
        [](PlaySession&) {
          // LoadDailyControl uses Manager::Instance without a null test and relies on canPlay
          // having required it.
          if (Front()) Front()->LoadDailyControl();
        },
    .reload = kSlideMode.reload,
    .undo = kSlideMode.undo,
    .next =
        [](PlaySession&) {
          // There is no following daily level, so next leaves play through the same fade as the
          // back button.
          if (Front()) Front()->BackLevelGameFromGamePlay();
        },
    .onWin =
        [](PlaySession&) {
          if (Front()) Front()->WinPanelDaily();
        },
    .onWinShown =
        [](PlaySession&) {
          if (Front()) Front()->EndPerfectFlyDaily();
        },
    .leave =
        [](PlaySession&) {
          // Runs after BackLevelControlFromGamePlay has shown the list named above and before the
          // session ends; the navigation set here replaces that list with the start screen.
          ManagerCanvas* f = Front();
          if (!f) return;
          f->navigation = {ManagerCanvas::Screen::Start, ManagerCanvas::kMainList, false};
          f->ShowNavigation();
        },
    .leaveLabel = "Home",
    .reset = kSlideMode.reset,
};

}  // namespace sp

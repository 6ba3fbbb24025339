/*
 * Exercises the walk's checks on hand-made views of the game, without running the game itself.
 * Small builders make a sound state, and wrappers or lambdas change the few fields a case is
 * about. Most cases sit in one table of before, after, check and expected words, which a single
 * parameterised test runs; adapters give checks with other signatures the two-view form the table
 * needs. The key filter, the two classes that count across calls and the screen fingerprint have
 * tests of their own at the end.
 */
#include "tests/walk/walk_invariants.h"

#include <gtest/gtest.h>

#include <functional>

namespace sp {
namespace {

// The top panel and the back stack agree and no fade is set, so CheckLevelList goes on to judge
// the lists.
WalkView LevelSelect(std::vector<ListId> lists) {
  WalkView v;
  v.levelSelectShown = true;
  v.listsShown = std::move(lists);
  v.topPanel = v.backTop = "objLevel";
  return v;
}

// A state with no fault in it, which the cases then bend. The held title is set because CheckUndo
// treats two views as one level only when that title is present and equal in both. The balance is
// marked as kept so that CheckCoins compares it.
WalkView Playing(int32_t level, int32_t progress) {
  WalkView v;
  v.topPanel = v.backTop = "objGamePlay";
  v.playOnTop = true;
  v.levelPlayed = level;
  v.titleHeld = "Level " + std::to_string(level);
  v.levelN8 = v.topStar = progress;
  v.coins = 200;
  v.coinsKept = true;
  return v;
}

// Level 4 in play with `slides` slides made; `undo`: the undo was pressed this frame.
WalkView Slides(int32_t slides, bool undo) {
  // Two such views share level and title, so CheckUndo compares their slide counts.
  WalkView v = Playing(4, 3);
  v.slides = slides;
  v.undoPressed = undo;
  return v;
}

// One check on a state before and after a frame: "" when it holds, else a message holding `says`.
struct Case {
  // Also becomes the test's name through the generator at the end of the suite, so it must be
  // unique in the table and hold only letters, digits and underscores.
  const char* name;
  // Builders, not finished views: the test body calls them, so each run gets fresh views.
  std::function<WalkView()> before, after;
  std::function<std::string(const WalkView&, const WalkView&)> check;
  const char* says;  // "" when the check holds
};

// Needs no set-up of its own; it only ties the Case type to the parameterised test.
class Invariant : public testing::TestWithParam<Case> {};

TEST_P(Invariant, HoldsOrNamesTheFault) {
  const Case& c = GetParam();
  std::string message = c.check(c.before(), c.after());
  // The empty case needs a test of its own: every string contains "", so a search for it would
  // accept any message at all.
  if (*c.says == '\0')
    EXPECT_EQ(message, "");
  else
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
}

// Binds the entrance's list and drops the earlier view, which CheckLevelList does not take.
auto List(ListId expected) {
  return [expected](const WalkView&, const WalkView& v) { return CheckLevelList(v, expected); };
}
// Fits a check of a single view to the table's signature by passing it the later one.
auto Unary(std::string (*f)(const WalkView&)) {
  return [f](const WalkView&, const WalkView& v) { return f(v); };
}

// The gift panel is on top while the back stack still names the win panel. Used as both before and
// after it is a lasting mismatch; after an ordinary play view it is the one frame of lag that is
// allowed.
WalkView GiftUnderWin() {
  WalkView v = Playing(6, 5);
  v.topPanel = "objGiftOpen";
  v.backTop = "objWin";
  return v;
}

// Level 1 with its hint on: the designed path left, down, right, up; the strip at `index`
// (0-based), its arrow there pointing `arrow`, the pet standing on `pet`.
WalkView HintOn(int32_t index, Cell pet, int32_t arrow) {
  WalkView v = Playing(1, 0);
  v.hintOn = true;
  v.hintIndex = index;
  v.hintArrow = arrow;
  // The first number of a cell grows downwards and the second to the right: 9,9 to 9,7 is left,
  // 9,7 to 10,7 down, 10,7 to 10,9 right and 10,9 to 8,9 up. Five cells make four arrows, so index
  // 4 is the end of the path.
  v.path = {{9, 9}, {9, 7}, {10, 7}, {10, 9}, {8, 9}};
  v.petI = pet.i, v.petJ = pet.j;
  return v;
}
// Takes its view by value and returns it changed, as the wrappers below do, so they can be nested
// around any builder.
WalkView Sliding(WalkView v) {
  v.petSliding = true;
  return v;
}
WalkView Daily(WalkView v) {
  v.daily = true;
  return v;
}

// Coins `coins` at the end of a frame of level 4.
WalkView Coins(int32_t coins) {
  WalkView v = Playing(4, 3);
  v.coins = coins;
  return v;
}
WalkView GiftOpen(WalkView v) {
  v.giftShown = true;
  return v;
}
// The rewarded video on screen for `frames` frames; `pays`: this run's viewer watches to the end.
WalkView Video(int32_t frames, bool pays) {
  // Starts from 200 coins, so a later view of 225 stands for the reward of 25.
  WalkView v = Coins(200);
  v.videoShown = true;
  v.videoFrames = frames;
  v.videoPays = pays;
  return v;
}
WalkView HintPressed(WalkView v) {
  v.hintPressed = true;
  return v;
}
// A video of five seconds, so 299 frames on screen count as watched to the end.
auto Coin() {
  return [](const WalkView& before, const WalkView& after) {
    return CheckCoins(before, after, FullVideoFrames(5));
  };
}

// The pack keys of a store on level 4, with `key` at `value` (or added).
WalkView PackKeys(const std::string& key, int32_t value) {
  WalkView v = Playing(4, 3);
  v.packKeys = {{"LevelN8", 3}, {"GiftN8", 0}, {"TopStar", 3}, {"SwipesBest3", 6}, {"LevelN2", 5}};
  // Overwrites a key already listed or adds a new one: "LevelN8" at 4 is a rise from 3, while
  // "SwipesBest1" at 5 is a key the other views lack.
  v.packKeys[key] = value;
  return v;
}

// Sets only the win and neither the win nor the rating panel, so WinFlowDone sees a flow still
// running.
WalkView Won(WalkView v) {
  v.won = true;
  return v;
}
// Sets the three values that CheckTopStar and CheckGiftsOpened compare.
WalkView Progress(WalkView v, int32_t levelN8, int32_t topStar, int32_t gift) {
  v.levelN8 = levelN8, v.topStar = topStar, v.giftN8 = gift;
  return v;
}

// Many faults stand next to a near twin that must pass, which pins down the condition that
// separates the two. Cases for checks of a single view use an empty WalkView as the earlier one,
// since it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Walk, Invariant,
    testing::Values(
        Case{"MainListFromLevels", [] { return WalkView{}; }, [] { return LevelSelect({8}); },
             List(8), ""},
        Case{"NoListShown", [] { return WalkView{}; }, [] { return LevelSelect({}); }, List(8),
             "shows no level list"},
        Case{"TwoListsShown", [] { return WalkView{}; },
             [] {
               // List 1 is the one expected, yet the second list still makes this a fault.
               return LevelSelect({1, 2});
             },
             List(1), "2 level lists: objLevel1 objLevel2"},
        Case{"OtherPackShown", [] { return WalkView{}; }, [] { return LevelSelect({2}); }, List(1),
             "shows objLevel2, the entrance used opens objLevel1"},
        Case{"EntranceNotKnown", [] { return WalkView{}; }, [] { return LevelSelect({3}); },
             List(0), ""},
        Case{"DuringTheFade", [] { return WalkView{}; },
             [] {
               // The same empty list as in NoListShown, excused only by the fade.
               WalkView v = LevelSelect({});
               v.fadeShown = true;
               return v;
             },
             List(8), ""},
        Case{"BackKeyOnAnotherPanel", GiftUnderWin, GiftUnderWin, CheckBackKey,
             "the back key acts on objWin, but objGiftOpen is on top"},
        Case{"BackKeyOneFrameBehind", [] { return Playing(6, 5); }, GiftUnderWin, CheckBackKey, ""},
        Case{"SwipeUnderTheList",
             [] {
               // The earlier view is the one with the play screen covered. The later view has it
               // on top again, which must not excuse the swipe.
               WalkView v = Playing(2, 1);
               v.playOnTop = false;
               v.topPanel = "objLevel";
               return v;
             },
             [] {
               WalkView v = Playing(2, 1);
               v.petSliding = true;
               return v;
             },
             CheckPetInput, "the pet took a swipe while objLevel is on top"},
        Case{"SwipeOnThePlayScreen", [] { return Playing(2, 1); },
             [] {
               // The same start of a slide as above, but the play screen was on top when the frame
               // began.
               WalkView v = Playing(2, 1);
               v.petSliding = true;
               return v;
             },
             CheckPetInput, ""},
        Case{"CatPathUnderPause",
             [] {
               WalkView v = Playing(0, 0);
               // The path grows from 2 cells to 3 on the same pack and level; with either of those
               // different the check would not compare the lengths.
               v.catPack = 1, v.catLevel = 3, v.catPath = 2, v.playOnTop = false,
               v.topPanel = "objPause";
               return v;
             },
             [] {
               WalkView v = Playing(0, 0);
               v.catPack = 1, v.catLevel = 3, v.catPath = 3;
               return v;
             },
             CheckPetInput, "the cat's path grew while objPause is on top"},
        Case{"HintBoughtAfterTheWin", [] { return Won(Playing(4, 4)); },
             [] {
               // The level was already won before the frame, so the drop from 200 to 150 is
               // reported as 50 coins.
               WalkView v = Won(Playing(4, 4));
               v.coins = 150;
               return v;
             },
             CheckNoChargeAfterWin, "50 coins charged after the level was won (Hint 200 -> 150)"},
        Case{"HintBoughtBeforeTheWin", [] { return Playing(4, 3); },
             [] {
               // The same charge on a level not yet won passes this check.
               WalkView v = Playing(4, 3);
               v.coins = 150;
               return v;
             },
             CheckNoChargeAfterWin, ""},
        Case{"UndoChargesNothing", [] { return Playing(4, 3); },
             [] {
               WalkView v = Playing(4, 3);
               v.undoPressed = true;
               // Only the balance differs, so the message must come from the comparison of coins.
               v.coins = 150;
               return v;
             },
             CheckUndo, "undo changed the coins (Hint 200 -> 150)"},
        Case{"UndoPressedAsTheLastSlideWins", [] { return Playing(4, 3); },
             [] {
               // LevelN8 goes from 3 to 4 while undo is pressed, but the win is new in this frame,
               // so the rise belongs to the slide that arrived.
               WalkView v = Won(Playing(4, 4));
               v.undoPressed = true;
               return v;
             },
             CheckUndo, ""},
        Case{"UndoRaisesProgress", [] { return Playing(4, 3); },
             [] {
               // The same rise without a win is put down to undo. The best appears as "0 -> 0"
               // because the message prints both values whichever of them changed.
               WalkView v = Playing(4, 4);
               v.undoPressed = true;
               return v;
             },
             CheckUndo, "undo changed the progress (LevelN8 3 -> 4, best 0 -> 0)"},
        Case{"UndoPressedAsAnotherLevelStarts",
             [] {
               // The best goes from 19 to 5 only because level 5 replaces level 4; LevelN8 stays
               // at 8, as it must even across a change of level.
               WalkView v = Playing(4, 8);
               v.swipesBest = 19;
               return v;
             },
             [] {
               WalkView v = Playing(5, 8);
               v.swipesBest = 5;
               v.undoPressed = true;
               return v;
             },
             CheckUndo, ""},
        // Pause > Levels on the daily level: the fade ends it on the frame undo is pressed.
        Case{"UndoPressedAsTheDailyLevelEnds",
             [] {
               // The level number is 0 in both views, so only the held title can show that the
               // level ended.
               WalkView v = Slides(2, false);
               v.levelPlayed = 0;
               v.titleHeld = "Daily";
               return v;
             },
             [] {
               WalkView v = Slides(0, true);
               v.levelPlayed = 0;
               // With no title held the views do not count as one level, so the fall from 2 slides
               // to 0 is not taken for two moves undone.
               v.titleHeld.clear();
               return v;
             },
             CheckUndo, ""},
        Case{"UndoTakesBackOneSlide", [] { return Slides(3, false); },
             [] { return Slides(2, true); }, CheckUndo, ""},
        Case{"UndoTakesBackTwoSlides", [] { return Slides(3, false); },
             [] { return Slides(1, true); }, CheckUndo,
             "undo took back more than one move (slides 3 -> 1, cat path 0 -> 0)"},
        Case{"StuckOnAWinnableBoard", [] { return Playing(4, 3); },
             [] {
               WalkView v = Playing(4, 3);
               // Both flags are needed for this message: the notice is up and the wider search
               // still finds a way to win.
               v.stuckShown = v.stuckWinnable = true;
               v.petI = 7, v.petJ = 9;
               return v;
             },
             [](const WalkView&, const WalkView& v) { return CheckStuckNotice(v); },
             "the stuck notice shows on level 4, which can still be won from the pet's cell 7,9"},
        Case{"NextLevelWon", [] { return Playing(22, 21); }, [] { return Won(Playing(22, 22)); },
             CheckProgressRise, ""},
        Case{"JumpToALockedLevel", [] { return Playing(22, 21); },
             [] { return Won(Playing(22, 55)); }, CheckProgressRise,
             "LevelN8 went from 21 to 55, but the level played is 22"},
        Case{"JumpOfTwo", [] { return Playing(23, 21); }, [] { return Won(Playing(23, 23)); },
             CheckProgressRise, "from 21 to 23 in one win"},
        Case{"CatWinMovesMainProgress",
             [] {
               WalkView v = Playing(3, 3);
               // The pack is set only in the earlier view, as when the cat-grid level ends in the
               // frame that raises LevelN8. The message must name the pack and not complain about
               // main level 3.
               v.catPack = 2, v.catLevel = 4;
               return v;
             },
             [] { return Playing(3, 4); }, CheckProgressRise, "cat-grid pack 2 level 4"},
        Case{"TopStarBehindAfterTheFlow", [] { return WalkView{}; },
             [] { return Progress(Playing(5, 5), 5, 4, 0); }, Unary(CheckTopStar),
             "TopStar is 4, the best progress (LevelN8) is 5"},
        Case{"TopStarBehindDuringTheFlow", [] { return WalkView{}; },
             [] { return Won(Progress(Playing(5, 5), 5, 4, 0)); }, Unary(CheckTopStar), ""},
        Case{"TopStarBehindWhileTheBannerFlies", [] { return WalkView{}; },
             [] {
               // No win is set here, so the banner alone must hold the check back while TopStar is
               // at 18 and LevelN8 at 19.
               WalkView v = Progress(Playing(12, 19), 19, 18, 14);
               v.perfectBanner = true;
               return v;
             },
             Unary(CheckTopStar), ""},
        Case{"GiftSkipped", [] { return WalkView{}; },
             [] { return Progress(Playing(15, 15), 15, 15, 6); }, Unary(CheckGiftsOpened),
             "GiftN8 is 6 with LevelN8 at 15: the gift of level 14 never opened"},
        Case{"GiftsUpToDate", [] { return WalkView{}; },
             [] { return Progress(Playing(15, 15), 15, 15, 14); }, Unary(CheckGiftsOpened), ""},
        Case{"NoGiftYet", [] { return WalkView{}; },
             [] { return Progress(Playing(5, 5), 5, 5, 0); }, Unary(CheckGiftsOpened), ""},
        // The level title against the level the play session holds.
        Case{"TitleOfTheLevelHeld", [] { return WalkView{}; },
             [] {
               WalkView v = Playing(5, 4);
               // Equal titles pass; the next case differs only in showing the title of the level
               // before.
               v.title = v.titleHeld = "Level 5";
               return v;
             },
             Unary(CheckTitle), ""},
        Case{"TitleOfTheLevelBefore", [] { return WalkView{}; },
             [] {
               WalkView v = Playing(6, 5);
               v.title = "Level 5";
               v.titleHeld = "Level 6";
               return v;
             },
             Unary(CheckTitle), "the title shows \"Level 5\" but \"Level 6\" is in play"},
        Case{"TitleHiddenOrNothingHeld", [] { return WalkView{}; },
             [] {
               // The title on screen is empty, so there is nothing to compare with "Daily".
               WalkView v;
               v.titleHeld = "Daily";
               return v;
             },
             Unary(CheckTitle), ""},
        // The hint strip against the designed path.
        Case{"StripFollowsThePath", [] { return WalkView{}; },
             [] {
               // Index 1 is cell 9,7, and the step from there to 10,7 goes down, so cell and arrow
               // both agree.
               return HintOn(1, {9, 7}, kDown);
             },
             Unary(CheckHintStrip), ""},
        Case{"StripAtThePathsEnd", [] { return WalkView{}; },
             [] {
               // The pet stands on the final cell, where no step is left and the missing arrow is
               // accepted.
               return HintOn(4, {8, 9}, 0);
             },
             Unary(CheckHintStrip), ""},
        Case{"StripOneBehindTheBoard", [] { return WalkView{}; },
             [] {
               // Index 2 is cell 10,7, but the pet already stands on the next cell, 10,9. The
               // arrow fits its index, so only the position is at fault.
               return HintOn(2, {10, 9}, kRight);
             },
             Unary(CheckHintStrip),
             "on level 1 the hint strip is at arrow 3 of 4, which starts from cell 10,7, but the "
             "pet stands on 10,9"},
        Case{"StripBehindWhileThePetSlides", [] { return WalkView{}; },
             [] {
               // The same views as above with the pet under way, when strip and cell are not
               // compared.
               return Sliding(HintOn(2, {10, 9}, kRight));
             },
             Unary(CheckHintStrip), ""},
        Case{"ArrowAgainstThePath", [] { return WalkView{}; },
             [] {
               // The pet is on the right cell, so the check gets as far as the arrow: left is
               // shown where the path goes down.
               return HintOn(1, {9, 7}, kLeft);
             },
             Unary(CheckHintStrip),
             "at arrow 2 of 4, which points left, but the path goes down from cell 9,7"},
        Case{"NoArrowsOnTheDailyLevel", [] { return WalkView{}; },
             [] {
               // An arrow of 0 reads "none", and the daily flag replaces the level number in the
               // message.
               return Daily(HintOn(0, {9, 9}, 0));
             },
             Unary(CheckHintStrip),
             "on the daily level the hint strip is at arrow 1 of 4, which points none, but the "
             "path goes left from cell 9,9"},
        Case{"StripPastThePath", [] { return WalkView{}; },
             [] {
               // Index 5 is one past the final cell and has to be caught before the path is read
               // there.
               return HintOn(5, {8, 9}, 0);
             },
             Unary(CheckHintStrip), "off the path"},
        Case{"StripOfALevelLeft", [] { return WalkView{}; },
             [] {
               // The strip disagrees with the pet, as in StripOneBehindTheBoard, but another panel
               // covers the play screen.
               WalkView v = HintOn(2, {10, 9}, kRight);
               v.playOnTop = false;
               v.topPanel = "objLevel";
               return v;
             },
             Unary(CheckHintStrip), ""},
        Case{"NoHintNoStrip", [] { return WalkView{}; },
             [] {
               // The same disagreement once more, this time with the hint off.
               WalkView v = HintOn(2, {10, 9}, kRight);
               v.hintOn = false;
               return v;
             },
             Unary(CheckHintStrip), ""},
        // Each change of coins by its event.
        Case{"GiftPays", [] { return GiftOpen(Coins(200)); }, [] { return GiftOpen(Coins(300)); },
             Coin(), ""},
        Case{"GiftPaysOnlyItsOwn", [] { return GiftOpen(Coins(200)); },
             [] { return GiftOpen(Coins(400)); }, Coin(),
             "Hint went from 200 to 400 (+200) with the gift shown"},
        Case{"WatchedVideoPays", [] { return Video(299, true); }, [] { return Coins(225); }, Coin(),
             ""},
        Case{"SkippedVideoPaysNothing", [] { return Video(60, true); }, [] { return Coins(225); },
             Coin(), "(+25) with a video on screen for 60 frames closing"},
        Case{"FailingViewerIsNotPaid", [] { return Video(299, false); }, [] { return Coins(225); },
             Coin(), "299 frames closing (not watched)"},
        Case{"VideoStillOnPaysNothing", [] { return Video(299, true); },
             [] {
               // The video is in both views, so it has not closed and the 25 coins are not yet
               // due, although 299 frames have passed.
               WalkView v = Video(300, true);
               v.coins = 225;
               return v;
             },
             Coin(), "(+25) with a video on screen for 299 frames"},
        Case{"HintBought", [] { return Coins(200); }, [] { return HintPressed(Coins(150)); },
             Coin(), ""},
        Case{"ChargedWithoutAPress", [] { return Coins(200); }, [] { return Coins(150); }, Coin(),
             "Hint went from 200 to 150 (-50) with no gift, video or hint purchase"},
        Case{"AWinPaysNothing", [] { return Coins(200); }, [] { return Won(Coins(225)); }, Coin(),
             "(+25) with no gift"},
        Case{"OpeningBalance",
             [] {
               WalkView v = Coins(0);
               // The earlier view holds no balance yet, so going from 0 to 150 is accepted without
               // any event.
               v.coinsKept = false;
               return v;
             },
             [] { return Coins(150); }, Coin(), ""},
        // The daily level and the packs' keys.
        Case{"DailyLeavesThePacks", [] { return Daily(PackKeys("LevelN8", 3)); },
             [] { return Daily(PackKeys("LevelN8", 3)); }, CheckDailyKeepsPacks, ""},
        Case{"DailyWinRaisesProgress", [] { return Daily(PackKeys("LevelN8", 3)); },
             [] { return Daily(PackKeys("LevelN8", 4)); }, CheckDailyKeepsPacks,
             "the daily level changed the packs' progress: LevelN8 3 -> 4"},
        Case{"DailyKeepsABestOfItsOwn", [] { return Daily(PackKeys("LevelN8", 3)); },
             [] { return Daily(PackKeys("SwipesBest1", 5)); }, CheckDailyKeepsPacks,
             "SwipesBest1 0 -> 5"},
        Case{"DailyStartedOverACatWin", [] { return PackKeys("LevelN2", 5); },
             [] { return Daily(PackKeys("LevelN2", 6)); }, CheckDailyKeepsPacks, "LevelN2 5 -> 6"},
        Case{"MainPackWinOutsideTheDaily", [] { return PackKeys("LevelN8", 3); },
             [] { return PackKeys("LevelN8", 4); }, CheckDailyKeepsPacks, ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Covers the edges of the filter: cat packs run from 1 to 4, so "LevelN5" is out; a best needs a
// number, so bare "SwipesBest" is out; a leading zero does not survive building the key again, so
// "SwipesBest07" is out.
TEST(IsPackKey, TheMainAndCatPacksKeysOnly) {
  struct Row {
    const char* key;
    bool pack;
  };
  for (const Row& r : std::initializer_list<Row>{{"LevelN8", true},
                                                 {"GiftN8", true},
                                                 {"TopStar", true},
                                                 {"SwipesBest1", true},
                                                 {"SwipesBest80", true},
                                                 {"LevelN1", true},
                                                 {"LevelN4", true},
                                                 {"GiftN3", true},
                                                 {"LevelN5", false},
                                                 {"SwipesBest", false},
                                                 {"SwipesBest07", false},
                                                 {"Hint", false},
                                                 {"DailyLastDay", false},
                                                 {"DailyStreak", false},
                                                 {"Ratting", false}})
    EXPECT_EQ(IsPackKey(r.key), r.pack) << r.key;
}

TEST(GiftOpenings, ASecondOpeningOfOneLevelIsAFault) {
  GiftOpenings gifts;
  // Two views that differ only in the gift panel, so a step from the first to the second is one
  // opening for level 6.
  WalkView closed = Playing(6, 6), open = closed;
  open.giftShown = true;
  EXPECT_EQ(gifts.Check(closed, open), "");
  EXPECT_EQ(gifts.Check(open, open), "");  // still the same opening
  WalkView other = open;
  // Each level has a count of its own, so the first opening for level 14 is no fault.
  other.levelPlayed = 14;
  EXPECT_EQ(gifts.Check(closed, other), "");
  // The panel goes from closed to open for level 6 once more, which brings that level's count to
  // 2.
  EXPECT_NE(gifts.Check(closed, open).find("second time for level 6"), std::string::npos);
}

TEST(StrandWatch, ASameScreenForTheBoundIsAFault) {
  StrandWatch watch;
  // The first call only records the screen, so these 2000 calls make 1999 repeats; the call after
  // the loop makes the 2000th and must report.
  for (int64_t k = 0; k < kStrandedMoves; ++k) ASSERT_EQ(watch.Check("play"), "") << k;
  EXPECT_NE(watch.Check("play").find("no button and no back key"), std::string::npos);
  // Any change starts the count again.
  watch.Reset();
  // No two calls in a row are equal, so the count goes back to 0 each time and even three times
  // the bound raises no fault.
  for (int64_t k = 0; k < 3 * kStrandedMoves; ++k)
    ASSERT_EQ(watch.Check(k % 2 ? "play" : "pause"), "") << k;
}

// Pins both sides of the fingerprint: what must not alter it, so that opening the shop cannot hide
// a stranded player, and what must alter it, so that real moves count.
TEST(ScreenFingerprint, TheShopAndTheLeaveDialogChangeNothing) {
  WalkView v = Playing(3, 2);
  EXPECT_EQ(ScreenFingerprint(v, {"objGamePlay"}),
            ScreenFingerprint(v, {"objGamePlay", "objShopPanel", "objLeave"}));
  // The pause panel is not among the names left out, so showing it counts as a change.
  EXPECT_NE(ScreenFingerprint(v, {"objGamePlay"}),
            ScreenFingerprint(v, {"objGamePlay", "objPause"}));
  WalkView moved = v;
  // One cell of movement is enough to change the text, because the pet's cell is part of it on a
  // main pack level.
  moved.petI += 1;
  EXPECT_NE(ScreenFingerprint(v, {"objGamePlay"}), ScreenFingerprint(moved, {"objGamePlay"}));
}

}  // namespace
}  // namespace sp

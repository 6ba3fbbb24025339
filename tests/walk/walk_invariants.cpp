/*
 * Turns each rule on navigation, coins, hints and progress into a comparison over WalkView values,
 * and words a breach with the numbers that show it. Checks given one view judge the state at the
 * end of a frame; checks given two judge what changed between them, mostly by what held before the
 * frame. WinFlowDone holds back the checks on TopStar and the gifts until their values have
 * settled. Only GiftOpenings and StrandWatch remember earlier calls, so each needs one object fed
 * in order of play.
 */
#include "tests/walk/walk_invariants.h"

#include <sstream>

#include "board/swipe_rules.h"
#include "frontend/progress_rules.h"
#include "levels/board_mode.h"
#include "levels/level_rules.h"
#include "shop/shop_rules.h"
#include "tests/soak/store_check.h"

namespace sp {

namespace {

// Gives the panel name used in messages, so list 8 reads "objLevel8".
std::string ListName(ListId list) {
  return "objLevel" + std::to_string(list);
}

std::string CellText(Cell c) {
  return std::to_string(c.i) + ',' + std::to_string(c.j);
}

// Any value outside the four directions, 0 included, reads "none", so a missing arrow can still be
// worded in CheckHintStrip's message.
std::string DirName(int32_t dir) {
  switch (dir) {
    case kUp:
      return "up";
    case kDown:
      return "down";
    case kLeft:
      return "left";
    case kRight:
      return "right";
    default:
      return "none";
  }
}

// Keeps a message readable when the back stack or the top panel is empty.
std::string Named(const std::string& panel) {
  return panel.empty() ? "no panel" : panel;
}

// Where the player is, for messages: "objLevel is on top".
std::string OnTop(const WalkView& v) {
  return Named(v.topPanel) + " is on top";
}

}  // namespace

// A flying banner means not done, whatever the other flags say. A won level counts as done only
// when the win or the rating panel is shown, so a win with neither is still under way.
bool WinFlowDone(const WalkView& v) {
  return !v.perfectBanner && (!v.won || v.winShown || v.ratingShown);
}

// A fade skips the check, because the lists may be half changed then. The count is judged before
// the identity: two lists are a fault even when one of them is the expected one.
std::string CheckLevelList(const WalkView& v, ListId expected) {
  if (!v.levelSelectShown || v.fadeShown) return "";
  if (v.listsShown.empty()) return "the level select shows no level list";
  if (v.listsShown.size() > 1) {
    std::string shown;
    for (ListId l : v.listsShown) shown += ' ' + ListName(l);
    return "the level select shows " + std::to_string(v.listsShown.size()) +
           " level lists:" + shown;
  }
  // Exactly one list is left at this point, so index 0 exists.
  if (expected != 0 && v.listsShown[0] != expected)
    return "the level select shows " + ListName(v.listsShown[0]) + ", the entrance used opens " +
           ListName(expected);
  return "";
}

// Reports only a mismatch that has lasted: the same panel must be on top in both frames and differ
// from the back stack's top in both. If objGiftOpen appears over a back top of objWin, the first
// frame passes and the second is reported.
std::string CheckBackKey(const WalkView& before, const WalkView& after) {
  if (after.topPanel == after.backTop || before.topPanel == before.backTop ||
      before.topPanel != after.topPanel)
    return "";
  return "the back key acts on " + Named(after.backTop) + ", but " + OnTop(after);
}

// Judged by what was on top before the frame, since that is the screen the input met. A slide
// already under way when a panel opened is no fault; only a slide that starts is.
std::string CheckPetInput(const WalkView& before, const WalkView& after) {
  if (before.playOnTop) return "";
  if (after.petSliding && !before.petSliding) return "the pet took a swipe while " + OnTop(before);
  // Path lengths compare only within one cat-grid level, because another level has a path of its
  // own. A shorter path passes.
  if (before.catPack != 0 && after.catPack == before.catPack && after.catLevel == before.catLevel &&
      after.catPath > before.catPath)
    return "the cat's path grew while " + OnTop(before);
  return "";
}

// Looks at the win before the frame, so a charge in the very frame that wins the level is not
// reported here.
std::string CheckNoChargeAfterWin(const WalkView& before, const WalkView& after) {
  if (!before.won || after.coins >= before.coins) return "";
  return std::to_string(before.coins - after.coins) +
         " coins charged after the level was won (Hint " + std::to_string(before.coins) + " -> " +
         std::to_string(after.coins) + ")";
}

// The tests run from the broadest fault to the narrowest, and the first that fits gives the
// message. From 21 to 55 on level 22 is reported as the wrong level, while from 21 to 23 on level
// 23 gets as far as the test for a jump.
std::string CheckProgressRise(const WalkView& before, const WalkView& after) {
  const int32_t from = before.levelN8, to = after.levelN8;
  if (to == from) return "";
  const std::string rose =
      "LevelN8 went from " + std::to_string(from) + " to " + std::to_string(to);
  if (to < from) return rose + ": progress fell";
  // The pack is read from the earlier view, so a cat-grid level that ends in this same frame is
  // still named.
  if (before.catPack != 0)
    return rose + " on a win of cat-grid pack " + std::to_string(before.catPack) + " level " +
           std::to_string(before.catLevel);
  if (to != before.levelPlayed)
    return rose + ", but the level played is " + std::to_string(before.levelPlayed);
  if (to > from + 1) return rose + " in one win";
  return "";
}

// Coins are compared whatever else the frame did. Progress is compared unless the level was won in
// this frame, and the best and the move counts only while the same level stays in play.
std::string CheckUndo(const WalkView& before, const WalkView& after) {
  if (!after.undoPressed) return "";
  if (after.coins != before.coins)
    return "undo changed the coins (Hint " + std::to_string(before.coins) + " -> " +
           std::to_string(after.coins) + ")";
  // Undo never wins a level: a win in the same frame is a slide arriving, which undo waits for.
  const bool wonNow = after.won && !before.won;
  // A level that starts or ends in the same frame (a fade's action) brings its own best and
  // its own moves.
  const bool sameLevel = !after.titleHeld.empty() && after.titleHeld == before.titleHeld &&
                         after.levelPlayed == before.levelPlayed &&
                         after.catPack == before.catPack && after.catLevel == before.catLevel;
  if (!wonNow &&
      (after.levelN8 != before.levelN8 || (sameLevel && after.swipesBest != before.swipesBest)))
    return "undo changed the progress (LevelN8 " + std::to_string(before.levelN8) + " -> " +
           std::to_string(after.levelN8) + ", best " + std::to_string(before.swipesBest) + " -> " +
           std::to_string(after.swipesBest) + ")";
  // One move back is allowed: 3 slides to 2 passes, 3 to 1 does not. The cat path is held to the
  // same bound.
  if (sameLevel && (after.slides < before.slides - 1 || after.catPath < before.catPath - 1))
    return "undo took back more than one move (slides " + std::to_string(before.slides) + " -> " +
           std::to_string(after.slides) + ", cat path " + std::to_string(before.catPath) + " -> " +
           std::to_string(after.catPath) + ")";
  return "";
}

std::string CheckStuckNotice(const WalkView& v) {
  if (!v.stuckShown) return "";
  if (v.won) return "the stuck notice shows on a won level " + std::to_string(v.levelPlayed);
  if (v.stuckWinnable)
    return "the stuck notice shows on level " + std::to_string(v.levelPlayed) +
           ", which can still be won from the pet's cell " + std::to_string(v.petI) + ',' +
           std::to_string(v.petJ);
  return "";
}

std::string CheckTopStar(const WalkView& v) {
  if (!WinFlowDone(v) || v.topStar == v.levelN8) return "";
  return "TopStar is " + std::to_string(v.topStar) + ", the best progress (LevelN8) is " +
         std::to_string(v.levelN8);
}

// Works out which gift level GiftN8 should hold and tells a gift left behind from one opened too
// early. With LevelN8 at 15 and gift levels 6 and 14 behind it, the value must be 14.
std::string CheckGiftsOpened(const WalkView& v) {
  if (!WinFlowDone(v)) return "";
  int32_t passed = 0;
  // The last match wins, so kGiftLevels has to be in ascending order for this to give the highest
  // gift level passed.
  for (int32_t gift : kGiftLevels)
    if (gift <= v.levelN8) passed = gift;
  if (v.giftN8 == passed) return "";
  if (v.giftN8 < passed)
    return "GiftN8 is " + std::to_string(v.giftN8) + " with LevelN8 at " +
           std::to_string(v.levelN8) + ": the gift of level " + std::to_string(passed) +
           " never opened";
  return "GiftN8 is " + std::to_string(v.giftN8) + ", above the last gift level passed (" +
         std::to_string(passed) + ")";
}

// Checks the index first, then the pet's cell, then the arrow, since each test relies on the one
// before it.
std::string CheckHintStrip(const WalkView& v) {
  // The strip is seen and followed on the play screen only; a level left keeps its strip until
  // the next one is built.
  if (!v.hintOn || !v.playOnTop || v.fadeShown || v.petSliding || v.won || v.path.empty())
    return "";
  // A path of n cells has n - 1 arrows: five cells give arrows 0 to 3, and index 4 is the final
  // cell.
  const int32_t last = static_cast<int32_t>(v.path.size()) - 1;
  // Arrows are counted from 1 in messages, so index 2 of a five-cell path reads "arrow 3 of 4".
  const std::string at =
      "on " +
      (v.daily ? std::string("the daily level") : "level " + std::to_string(v.levelPlayed)) +
      " the hint strip is at arrow " + std::to_string(v.hintIndex + 1) + " of " +
      std::to_string(last);
  // Must come before the path is indexed below.
  if (v.hintIndex < 0 || v.hintIndex > last) return at + ", off the path";
  const Cell cell = v.path[static_cast<size_t>(v.hintIndex)];
  if (Cell{v.petI, v.petJ} != cell)
    return at + ", which starts from cell " + CellText(cell) + ", but the pet stands on " +
           CellText({v.petI, v.petJ});
  // No step leaves the final cell, so its arrow is not compared, and the next line can read the
  // cell after this one.
  if (v.hintIndex == last) return "";
  const Dir step = StepDir(cell, v.path[static_cast<size_t>(v.hintIndex) + 1]);
  if (v.hintArrow != step)
    return at + ", which points " + DirName(v.hintArrow) + ", but the path goes " + DirName(step) +
           " from cell " + CellText(cell);
  return "";
}

// Five seconds give 300 - 1 = 299 frames. The cast drops any fraction of a frame before the one is
// taken off.
int32_t FullVideoFrames(float videoSeconds) {
  return static_cast<int32_t>(videoSeconds * 60) - 1;
}

// Each event must explain the whole change by itself, with the new balance equal to what AddCoins
// gives for that event's amount. A balance not yet in the store before the frame is not judged.
std::string CheckCoins(const WalkView& before, const WalkView& after, int32_t fullVideo) {
  if (!before.coinsKept || after.coins == before.coins) return "";
  const bool gift =
      (before.giftShown || after.giftShown) && after.coins == AddCoins(before.coins, kGiftCoins);
  // The reward belongs to the frame in which the video leaves the screen, so the length and the
  // viewer are read from the earlier view.
  const bool reward = before.videoShown && !after.videoShown && before.videoPays &&
                      before.videoFrames >= fullVideo &&
                      after.coins == AddCoins(before.coins, kRewardCoins);
  const bool hint = after.hintPressed && after.coins == AddCoins(before.coins, -kHintPrice);
  if (gift || reward || hint) return "";
  // Each part starts with ", " and the first two characters are cut off when the message is built.
  std::string seen;
  if (after.giftShown) seen += ", the gift shown";
  if (before.videoShown)
    seen += ", a video on screen for " + std::to_string(before.videoFrames) + " frames" +
            (after.videoShown ? "" : " closing") + (before.videoPays ? "" : " (not watched)");
  if (after.hintPressed) seen += ", a hint button pressed";
  const int32_t change = after.coins - before.coins;
  // The plus sign is added by hand; std::to_string already writes the minus.
  return "Hint went from " + std::to_string(before.coins) + " to " + std::to_string(after.coins) +
         " (" + (change > 0 ? "+" : "") + std::to_string(change) + ") with " +
         (seen.empty() ? "no gift, video or hint purchase" : seen.substr(2));
}

bool IsPackKey(const std::string& key) {
  if (key == "TopStar" || key == "GiftN" + std::to_string(kMainList) ||
      key == CatPackProgressKey(kMainList))
    return true;
  for (int32_t pack = 1; pack <= kCatPacks; ++pack)
    if (key == CatPackProgressKey(pack) || key == "GiftN" + std::to_string(pack)) return true;
  // "SwipesBest<N>": the number that ends the key names the level.
  const size_t digits = key.find_last_not_of("0123456789") + 1;
  // find_last_not_of returns npos when the key is empty or all digits, and npos + 1 wraps to 0.
  // The limit of four digits keeps std::stoi within range.
  if (digits == 0 || digits == key.size() || key.size() - digits > 4) return false;
  // Building the key again from its number rejects other prefixes and leading zeros:
  // "SwipesBest07" gives 7, whose key is not the same text.
  return key == BestSwipesKey(std::stoi(key.substr(digits)));
}

// Judged by the later view, so a pack key that changes in the frame the daily level begins is
// reported too.
std::string CheckDailyKeepsPacks(const WalkView& before, const WalkView& after) {
  if (!after.daily || before.packKeys == after.packKeys) return "";
  std::string changed;
  for (const auto& [key, value] : after.packKeys) {
    auto was = before.packKeys.find(key);
    // A key absent before counts as 0, so a new best of 5 reads "0 -> 5".
    const int32_t from = was == before.packKeys.end() ? 0 : was->second;
    if (from != value)
      changed += ", " + key + " " + std::to_string(from) + " -> " + std::to_string(value);
  }
  for (const auto& [key, value] : before.packKeys)
    if (!after.packKeys.contains(key)) changed += ", " + key + " removed";
  return "the daily level changed the packs' progress: " + changed.substr(2);
}

// Counts only the frame in which the panel appears, so a panel that stays open is one opening.
std::string GiftOpenings::Check(const WalkView& before, const WalkView& after) {
  if (!after.giftShown || before.giftShown) return "";
  const int32_t level = after.levelPlayed;
  // A level not seen before starts at 0 in the map, so its first opening gives 1.
  if (++opened_[level] == 1) return "";
  return "the gift panel opened a second time for level " + std::to_string(level) + " (GiftN8 " +
         std::to_string(after.giftN8) + ")";
}

// The panels go in by the order of shownPanels, so the caller must list them in a steady order for
// equal screens to give equal text. Coins are left out, so a change of balance alone does not
// count as a change of screen.
std::string ScreenFingerprint(const WalkView& v, const std::vector<std::string>& shownPanels) {
  std::ostringstream s;
  s << "shown:";
  for (const std::string& p : shownPanels)
    if (p != "objShopPanel" && p != "objRecivePanel" && p != "objLeave") s << ' ' << p;
  for (ListId l : v.listsShown) s << ' ' << ListName(l);
  if (v.catPack != 0)
    s << "; cat-grid pack " << v.catPack << " level " << v.catLevel << ", path of " << v.catPath;
  else
    s << "; level " << v.levelPlayed << ", pet at " << v.petI << ',' << v.petJ;
  s << (v.won ? ", won" : "") << "; LevelN8 " << v.levelN8;
  return s.str();
}

// The first sight of a screen sets the count to 0, so the fault comes on the 2001st equal call in
// a row. The test is for equality, so one long standstill is reported once and not on every later
// move.
std::string StrandWatch::Check(const std::string& fingerprint) {
  if (fingerprint != last_) {
    last_ = fingerprint;
    same_ = 0;
    return "";
  }
  if (++same_ != kStrandedMoves) return "";
  return "no button and no back key changed the screen in " + std::to_string(kStrandedMoves) +
         " moves (" + last_ + ")";
}

// With either title empty there is nothing to compare, as when the play screen is hidden or no
// level is held.
std::string CheckTitle(const WalkView& v) {
  if (v.title.empty() || v.titleHeld.empty() || v.title == v.titleHeld) return "";
  return "the title shows \"" + v.title + "\" but \"" + v.titleHeld + "\" is in play";
}

}  // namespace sp

#pragma once
// What must hold of navigation and progress after every frame of play, whatever the player
// pressed. Each check is a free function over what the walk read of the game (plain values);
// it returns one line naming what broke, or "" when it held.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "frontend/progress_rules.h"  // kGiftCoins

namespace sp {

// The main pack's list is 8; the star packs' lists are 1..4. 0: none.
using ListId = int32_t;
constexpr ListId kMainList = 8;

// The game as the walk reads it after a frame.
struct WalkView {
  bool levelSelectShown = false;   // objLevel
  std::vector<ListId> listsShown;  // of objLevel8, objLevel1..objLevel4, in that order
  bool fadeShown = false;          // a screen change is under way
  std::string topPanel;            // the topmost shown panel that has a back action
  std::string backTop;             // the top of the back stack; "" when it is empty
  bool playOnTop = false;          // the play screen is the topmost shown panel
  bool won = false;                // the level in play is won
  bool winShown = false, giftShown = false, ratingShown = false;
  bool perfectBanner = false;  // the banner that follows a win is flying
  bool petSliding = false;     // the pet is on its way to a swipe's end
  int32_t petI = 0, petJ = 0;  // the cell the pet slides to or stands on
  int32_t catPath = 0;         // cells on the cat grid's drawn path
  int32_t levelPlayed = 0;     // the main pack level built last
  int32_t catPack = 0;         // 1..4 while a cat-grid level is played
  int32_t catLevel = 0;
  int32_t coins = 0, levelN8 = 0, topStar = 0, giftN8 = 0;  // the store's "Hint", ...
  int32_t slides = 0;          // slides made in the main pack level in play
  int32_t swipesBest = 0;      // the store's "SwipesBest" key of the level in play
  bool undoPressed = false;    // the undo button or key was pressed this frame
  bool stuckShown = false;     // the stuck notice is shown
  bool stuckWinnable = false;  // while it is, a search 50 times larger still finds a way

  // The hint strip of the slide mode (Manager_Canvas), while the hint is on.
  std::string title;      // the play screen's level title, while it is shown
  std::string titleHeld;  // the title of the level the play session holds ("" when none)
  bool hintOn = false;
  int32_t hintIndex = 0;   // the strip's index, a move still under way counted as made
  int32_t hintArrow = 0;   // the direction of the arrow at that index (0: none there)
  std::vector<Cell> path;  // the designed path of the slide level in play (empty: none)

  // What the coins may change by this frame.
  bool coinsKept = false;    // the store holds "Hint" (start-up writes the opening balance)
  bool hintPressed = false;  // a hint button (either mode) was pressed this frame
  bool videoShown = false;   // the rewarded video is on screen
  int32_t videoFrames = 0;   // frames it has been on screen so far
  bool videoPays = false;    // this run's viewer watches videos to the end

  // The daily level is chosen or in play (its win flow included).
  bool daily = false;
  // The store's keys of the main pack and the cat packs (IsPackKey), as they stand.
  std::map<std::string, int32_t> packKeys;
};

// The win flow has run to its end (the progress keys, the gift and the leaderboard are
// written) or no level is won. The banner flying says a flow runs even when a level started
// behind it.
bool WinFlowDone(const WalkView& v);

// The level select shows exactly one list, the one of the entrance used (0: not known).
std::string CheckLevelList(const WalkView& v, ListId expected);
// The topmost shown panel is the one the back key acts on. A panel shown for the first time
// registers on its first frame, so the key may lag one frame behind the screen.
std::string CheckBackKey(const WalkView& before, const WalkView& after);
// A frame that began with something other than the play screen on top moved neither the pet
// nor the cat's path.
std::string CheckPetInput(const WalkView& before, const WalkView& after);
// No coins go once the level is won.
std::string CheckNoChargeAfterWin(const WalkView& before, const WalkView& after);
// "LevelN8" rises by one at most, only to the main pack level played, and never falls.
std::string CheckProgressRise(const WalkView& before, const WalkView& after);
// Undo takes back one move at most and never changes coins, progress or the best kept.
std::string CheckUndo(const WalkView& before, const WalkView& after);
// The stuck notice shows only on a board that cannot be won from where the pet stands.
std::string CheckStuckNotice(const WalkView& v);
// "TopStar" is the best progress once the win flow is done.
std::string CheckTopStar(const WalkView& v);
// "GiftN8" is the last gift level passed once the win flow is done.
std::string CheckGiftsOpened(const WalkView& v);

// While a hint is on, the play screen is on top and the pet stands still, the strip asks for the
// next step of the designed path from the board as it stands: the pet is on the path's cell at the
// strip's index, and the arrow there points along the step from that cell to the next.
std::string CheckHintStrip(const WalkView& v);
// The level title shown is that of the level the play session holds.
std::string CheckTitle(const WalkView& v);

// A rewarded video pays only once it has been on screen this many frames (its length, the local
// advert service's SdkOptions::videoSeconds, at 60 frames a second, less one frame of rounding).
int32_t FullVideoFrames(float videoSeconds);
// Coins ("Hint") change only by a listed event: a gift opening (+100), a rewarded video watched
// to its end closing (+25), a hint bought (-50). `fullVideo`: FullVideoFrames of the run.
std::string CheckCoins(const WalkView& before, const WalkView& after, int32_t fullVideo);

// The keys the daily level must leave alone: "LevelN8", "GiftN8", "TopStar", every
// "SwipesBest<N>", and the cat packs' "LevelN<p>" and "GiftN<p>".
bool IsPackKey(const std::string& key);
// While the daily level is chosen or in play, and while its win flow runs, no pack key changes.
std::string CheckDailyKeepsPacks(const WalkView& before, const WalkView& after);

// Counts the gift panel's openings per level over the whole walk (restarts included).
class GiftOpenings {
 public:
  // Called after every frame; a fault when the gift of a level opens a second time.
  std::string Check(const WalkView& before, const WalkView& after);

 private:
  std::map<int32_t, int> opened_;
};

// What a player could tell apart on screen: the screens and dialogs shown (the shop and the
// leave dialog left out: they open over anything and change nothing), the list, the level,
// the board. Equal for two frames that look alike to the player.
std::string ScreenFingerprint(const WalkView& v, const std::vector<std::string>& shownPanels);

// The player is stranded when nothing on the screen changes over this many moves.
constexpr int64_t kStrandedMoves = 2000;

class StrandWatch {
 public:
  // Called after every move; a fault when the screen has looked the same for kStrandedMoves.
  std::string Check(const std::string& fingerprint);
  void Reset() { last_.clear(), same_ = 0; }

 private:
  std::string last_;
  int64_t same_ = 0;
};

}  // namespace sp

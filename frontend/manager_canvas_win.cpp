// The win flow: progress, the interstitial gate, the gift meter and gifts, the perfect banner,
// the score, the rating prompt and Next.
#include <charconv>
#include <string>

#include "audio/manager_music.h"
#include "board/manager_map.h"
#include "board/swipe_rules.h"
#include "frontend/daily_streak_label.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "frontend/progress_rules.h"
#include "levels/daily_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "services/admod_ads.h"
#include "services/advert_rules.h"
#include "services/fbapi.h"
#include "services/leaderboard_android.h"
#include "shop/shop_rules.h"

namespace sp {

namespace {

// The shortest decimal text that reads back as the same value ("16.7", "0", "63879513600.5").
template <class T>
std::string Shortest(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void ManagerCanvas::WinPanel() {
  Store& store = *engine().store;
  PlaySession* session = PlaySession::Instance;
  if (!session || !session->InPlay()) return;
  // The level's number in its pack: a cat-grid level meets the interstitial gate with it, and it
  // raises its own pack's progress.
  const int32_t level = session->Number();
  AdmodADS* ads = AdmodADS::Instance;
  InterstitialGate gate = GateInterstitial(
      {count_Level_Win, value_Check_Level_Win, count_Ads_FullBanner, currentBegin, currentDate,
       seconds},
      level, static_cast<double>(world().time.startEpoch) + world().time.realtimeSinceStartup,
      [ads] { return ads && ads->InterstitialLoaded(); });
  count_Level_Win = gate.counters.count_Level_Win;
  value_Check_Level_Win = gate.counters.value_Check_Level_Win;
  count_Ads_FullBanner = gate.counters.count_Ads_FullBanner;
  currentBegin = gate.counters.currentBegin;
  currentDate = gate.counters.currentDate;
  seconds = gate.counters.seconds;
  if (gate.tested) engine().log.Info("seconds" + Shortest(gate.elapsed));
  if (gate.show) Invoke("Show_Full_Ads", 0.7f);
  // The whole win is one commit: the progress, the score, the best swipes, the gift and its
  // coins, the streak and the paid hint used up. A game closed at any moment of the flow after
  // it holds all of them; the animations that follow only show what was paid.
  winChanges = {};
  const std::string progress = session->Mode().progressKey(*session);
  if (!progress.empty() && store.Read(progress) < level) winChanges.Set(progress, level);
  // A hint bought for the level is paid for until the level is won.
  if (const std::optional<PaidHintMark> paid = PaidHintMarkOf(session->level);
      paid && store.Read(paid->key) != 0)
    winChanges.Set(paid->key, 0);
  session->Mode().onWin(*session);
  winChanges.Commit(store);
  lockControl = true;
  Invoke("DelayPerfect", 0.3f);
}

void ManagerCanvas::WinPanelSlide() {
  // The score is a copy of the progress: it is taken with the progress, so a game closed while
  // the perfect banner flies keeps the two equal (the end of the flow takes it again and
  // reports it).
  Store& store = *engine().store;
  if (const int32_t progress = winChanges.Read(store, kMainPackProgressKey);
      store.Read(kTopStarKey) != progress)
    winChanges.Set(kTopStarKey, progress);
  const int32_t level = PlaySession::Instance ? PlaySession::Instance->Number() : 0;
  // The swipes against par, and the best kept under its own key.
  const int32_t swipes = PlaySession::Instance ? PlaySession::Instance->Swipes() : 0;
  const std::optional<int32_t> par =
      Manager::Instance ? Manager::Instance->ParInPlay() : std::nullopt;
  if (textSwipesWin) textSwipesWin->text = WinSwipesText(swipes, par);
  const std::string bestKey = BestSwipesKey(level);
  if (const int32_t best = KeepBestSwipes(store.Read(bestKey), swipes); best != store.Read(bestKey))
    winChanges.Set(bestKey, best);
  SetPercentGift(level);
}

void ManagerCanvas::WinPanelDaily() {
  Store& store = *engine().store;
  // The win counts for the day the level was started on, whatever the clock says now.
  const DailyStreak stored = StoredDailyStreak(store);
  const DailyStart level =
      PlaySession::Instance ? PlaySession::Instance->level.daily : DailyStart{.day = Today()};
  if (const DailyStreak streak = StreakAfterWin(stored, level); streak != stored) {
    winChanges.Set(kDailyLastDayKey, static_cast<int32_t>(streak.lastDay));
    winChanges.Set(kDailyStreakKey, streak.days);
    winChanges.Set(kDailyLastZoneKey, streak.zoneMinutes);
  }
  const int32_t swipes = PlaySession::Instance ? PlaySession::Instance->Swipes() : 0;
  const std::optional<int32_t> par =
      Manager::Instance ? Manager::Instance->ParInPlay() : std::nullopt;
  if (textSwipesWin) textSwipesWin->text = WinSwipesText(swipes, par);
}

void ManagerCanvas::EndPerfectFlyDaily() {
  if (ManagerMusic::Instance) ManagerMusic::Instance->WinSound();
  Show(objWin, true);
}

void ManagerCanvas::DelayPerfect() {
  SetPerfectFly();
}

void ManagerCanvas::SetPercentGift(int32_t index) {
  const int32_t progress = winChanges.Read(*engine().store, kMainPackProgressKey);
  if (index == progress) SetCheckGift(0, index);
  if (isNotPercent) return;
  percentCurrent = GiftPercent(progress);
  if (textPercentGift) textPercentGift->text = GiftPercentText(percentCurrent);
}

void ManagerCanvas::SetCheckGift(int32_t, int32_t indexL) {
  Store& store = *engine().store;
  if (!GiftDue(indexL, winChanges.Read(store, kMainPackGiftKey))) return;
  // The gift is paid with the win that opens it; its animation only shows the coins arrive.
  winChanges.Set(kMainPackGiftKey, indexL);
  winChanges.Set(kCoinsKey, AddCoins(winChanges.Read(store, kCoinsKey), kGiftCoins));
  SetOpenGift();
  isNotPercent = true;
}

void ManagerCanvas::SetOpenGift() {
  lockNextBtn = true;
  Show(objGiftTextNotOpen, false);
  Show(objGiftOpen, true);
  Show(blurNext, true);
  SetTextHint();
  isRecived = false;
}

void ManagerCanvas::SetCloseGift() {
  if (!isRecived) return;
  isNotPercent = false;
  lockNextBtn = false;
  Show(blurNext, false);
  Show(objGiftOpen, false);
  if (textPercentGift) textPercentGift->text = "0%";
  Show(objGiftTextNotOpen, true);
}

void ManagerCanvas::SetPerfectFly() {
  if (!objGoPerfect) return;
  objGoPerfect->SetActive(false);
  if (Object* banner = objGoPerfect->Child(0)) {
    Show(banner->Child(0), true);
    Show(banner->Child(1), false);
  }
  if (auto* p = objGoPerfect->Get<Perfect>()) p->indexKey = 1;
  objGoPerfect->SetActive(true);
  if (ManagerMusic::Instance) ManagerMusic::Instance->PerfectSound();
}

void ManagerCanvas::EndPerfectFly() {
  if (PlaySession* session = PlaySession::Instance; session && session->InPlay())
    session->Mode().onWinShown(*session);
}

void ManagerCanvas::EndPerfectFlySlide() {
  Store& store = *engine().store;
  indexAmountStar = store.Read(kMainPackProgressKey);
  if (store.Read(kTopStarKey) != indexAmountStar) store.Write(kTopStarKey, indexAmountStar);
  if (LeaderboardAndroid::Instance) LeaderboardAndroid::Instance->AddScoreToLeaderboard_Custom();
  if (FBAPI::Instance && PlaySession::Instance)
    FBAPI::Instance->PostEvent_String("Win_" + std::to_string(PlaySession::Instance->Number()));
  if (RatingPromptDue(indexAmountStar, store.Read(kRatedKey))) {
    OpenRatting(false);
    return;
  }
  if (ManagerMusic::Instance) ManagerMusic::Instance->WinSound();
  Show(objWin, true);
}

void ManagerCanvas::NextLevel() {
  if (lockNextBtn) return;
  if (PlaySession* session = PlaySession::Instance; session && session->InPlay())
    session->Mode().next(*session);
}

void ManagerCanvas::LevelsFromWin() {
  if (lockNextBtn) return;
  if (PlaySession* session = PlaySession::Instance; session && session->InPlay())
    BackLevelGameFromGamePlay();
}

void ManagerCanvas::ReplayFromWin() {
  if (lockNextBtn || !panelEffect) return;
  PlaySession* session = PlaySession::Instance;
  if (!session || !session->InPlay()) return;
  panelEffect->Request(FadeAction::Replay);
  Show(panelFade, true);
}

void ManagerCanvas::ReplayControl() {
  PlaySession* session = PlaySession::Instance;
  if (!session || !session->InPlay()) return;
  // The level is left as Levels leaves it, then chosen again as from its list.
  const LevelChoice again = session->level.id;
  BackLevelControlFromGamePlay();
  session->chosen = again;
  LoadLevelControl();
}

void ManagerCanvas::NextLevelSlide() {
  // After the pack's last level (the 80th, or the last of a shorter pack) the player goes back
  // to the level select with the closing prompt; before a level that cannot be played, back to
  // the level select. Either way nothing changes until the way on is known.
  Manager* m = Manager::Instance;
  PlaySession* session = PlaySession::Instance;
  if (!m || !session) return;
  const int32_t packLevels =
      session->pack ? static_cast<int32_t>(session->pack->list_Design_Map.size()) : 0;
  const int32_t next = session->Number() + 1;
  if (next > std::min(session->Mode().levelCount, packLevels)) {
    if (panelEffect) panelEffect->rateWin = true;
    BackLevelGameFromGamePlay();
    return;
  }
  if (!m->CanPlay(next)) {
    BackLevelGameFromGamePlay();
    return;
  }
  session->chosen = {&kSlideMode, 0, next};
  Show(objWin, false);
  if (Manager::Instance) Manager::Instance->NextLevel();
  SetGoFly();
}

void ManagerCanvas::OpenRatting(bool win80) {
  if (!objRatting) return;
  objRatting->SetActive(true);
  Show(objRatting->Child(6), !win80);
  Show(objRatting->Child(7), win80);
}

void ManagerCanvas::LaterRatting() {
  if (!objRatting) return;
  Object* midGame = objRatting->Child(6);
  if (midGame && midGame->ActiveSelf()) Invoke("DelayAfterPanelRatting", 1.0f);
  objRatting->SetActive(false);
}

void ManagerCanvas::OkRattingPanel() {
  if (!objRatting) return;
  Object* midGame = objRatting->Child(6);
  if (midGame && midGame->ActiveSelf()) {
    engine().store->Write(kRatedKey, 1);
    engine().store->Flush();
    if (FBAPI::Instance) FBAPI::Instance->PostEvent(std::to_string(vesion) + "_OkRate");
    Invoke("DelayAfterPanelRatting", 1.0f);
  }
  BtnRating();
  objRatting->SetActive(false);
}

void ManagerCanvas::DelayAfterPanelRatting() {
  if (ManagerMusic::Instance) ManagerMusic::Instance->WinSound();
  Show(objWin, true);
}

void ManagerCanvas::BtnRating() {
  if (!FBAPI::Instance) return;
  FBAPI::Instance->PostEvent(std::to_string(vesion) + "_BtnRating");
  FBAPI::Instance->Ratting();
}

void ManagerCanvas::BtnShareFacebook() {
  if (!FBAPI::Instance) return;
  FBAPI::Instance->PostEvent(std::to_string(vesion) + "_ShareFacebook");
  FBAPI::Instance->OnClickShare();
}

void ManagerCanvas::BtnLeaderBroad() {
  if (FBAPI::Instance) FBAPI::Instance->PostEvent(std::to_string(vesion) + "_LeaderBroad");
  if (LeaderboardAndroid::Instance) LeaderboardAndroid::Instance->ShowLeaderboardsUI();
}

void ManagerCanvas::Show_Full_Ads() {
  if (AdmodADS::Instance) AdmodADS::Instance->ShowFullBaner();
}

}  // namespace sp

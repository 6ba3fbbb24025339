// The win flow: progress, the interstitial gate, the gift meter and gifts, the perfect banner,
// the score, the rating prompt and Next.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "audio/manager_music.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "levels/manager.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "services/admod_ads.h"
#include "services/fbapi.h"
#include "services/leaderboard_android.h"

namespace sp {

namespace {

constexpr int32_t kGiftLevels[] = {6, 14, 22, 30, 38, 44, 52, 62, 70, 78};

bool IsGiftLevel(int32_t level) {
  return std::find(std::begin(kGiftLevels), std::end(kGiftLevels), level) != std::end(kGiftLevels);
}

// The meter's fraction for `v` completed levels: each band runs from one gift level to the next,
// so the meter restarts at 0 when a gift level is completed. After the last gift (78) there is
// nothing left to fill toward and the meter stays at 0.
float GiftFraction(int32_t v) {
  int32_t from = 0;
  for (int32_t gift : kGiftLevels) {
    if (v < gift) return static_cast<float>(v - from) / static_cast<float>(gift - from);
    from = gift;
  }
  return 0;
}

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
  count_Level_Win += 1;
  // The level's number in its pack: a cat-grid level meets the interstitial gate with it, and it
  // raises its own pack's progress.
  const int32_t level = boardMode->level(*this);
  if (level >= 5 && count_Level_Win >= value_Check_Level_Win) {
    if (count_Ads_FullBanner >= 8) value_Check_Level_Win = 3;
    currentDate = static_cast<double>(world().time.startEpoch) + world().time.realtimeSinceStartup;
    seconds = currentDate - currentBegin;
    engine().log.Info("seconds" + Shortest(seconds));
    AdmodADS* ads = AdmodADS::Instance;
    if ((seconds > 60 || count_Ads_FullBanner == 0) && ads && ads->InterstitialLoaded()) {
      seconds = 0;
      count_Level_Win = 0;
      currentBegin = currentDate;
      count_Ads_FullBanner += 1;
      Invoke("Show_Full_Ads", 0.7f);
    }
  }
  const std::string progress = boardMode->progressKey(*this);
  if (store.Read(progress) < level) {
    store.Write(progress, level);
    store.Flush();
  }
  boardMode->onWin(*this);
  lockControl = true;
  Invoke("DelayPerfect", 0.3f);
}

void ManagerCanvas::DelayPerfect() { SetPerfectFly(); }

void ManagerCanvas::SetPercentGift(int32_t index) {
  if (indexLevel == engine().store->Read("LevelN8")) SetCheckGift(0, index);
  if (isNotPercent) return;
  float p = GiftFraction(engine().store->Read("LevelN8"));
  percentCurrent = static_cast<float>(std::nearbyint(p * 1000.0f) / 10.0f);
  if (textPercentGift) textPercentGift->text = Shortest(percentCurrent) + "%";
}

void ManagerCanvas::SetCheckGift(int32_t, int32_t indexL) {
  Store& store = *engine().store;
  if (!IsGiftLevel(indexL) || store.Read("GiftN8") >= indexL) return;
  store.Write("GiftN8", indexL);
  store.Flush();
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
  boardMode->onWinShown(*this);
}

void ManagerCanvas::EndPerfectFlySlide() {
  Store& store = *engine().store;
  indexAmountStar = store.Read("LevelN8");
  store.Write("TopStar", indexAmountStar);
  store.Flush();
  if (LeaderboardAndroid::Instance) LeaderboardAndroid::Instance->AddScoreToLeaderboard_Custom();
  if (FBAPI::Instance) FBAPI::Instance->PostEvent_String("Win_" + std::to_string(indexLevel));
  if ((indexAmountStar == 15 || indexAmountStar == 50) && store.Read("Ratting") == 0) {
    OpenRatting(false);
    return;
  }
  if (ManagerMusic::Instance) ManagerMusic::Instance->WinSound();
  Show(objWin, true);
}

void ManagerCanvas::NextLevel() {
  if (lockNextBtn) return;
  boardMode->next(*this);
}

void ManagerCanvas::NextLevelSlide() {
  indexLevel += 1;
  if (indexLevel > boardMode->levelCount) {
    if (panelEffect) panelEffect->rateWin = true;
    BackLevelGameFromGamePlay();
    return;
  }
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
    engine().store->Write("Ratting", 1);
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

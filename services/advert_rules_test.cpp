// The interstitial gate, called directly.
#include "services/advert_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace sp {
namespace {

constexpr double kStart = 1.7e9;  // a level started by number at this time

// An advertising service that counts its "is loaded" questions.
struct Service {
  bool loaded = true;
  int asked = 0;
  std::function<bool()> IsLoaded() {
    return [this] {
      ++asked;
      return loaded;
    };
  }
};

TEST(InterstitialGate, OneWin) {
  struct Case {
    const char* what;
    InterstitialCounters before;
    int32_t level;
    double now;
    bool loaded;
    bool tested, asked, show;
  };
  InterstitialCounters fresh;
  fresh.currentBegin = kStart;
  InterstitialCounters oneWin = fresh;
  oneWin.count_Level_Win = 1;
  InterstitialCounters shownOnce = oneWin;
  shownOnce.count_Ads_FullBanner = 1;
  const Case cases[] = {
      {"levels 1 to 4 never", oneWin, 4, kStart + 1000, true, false, false, false},
      {"level 1 never", shownOnce, 1, kStart + 1000, true, false, false, false},
      {"the first win of a run is not enough", fresh, 5, kStart + 1000, true, false, false, false},
      {"the second is, at once if none was shown yet", oneWin, 6, kStart + 1, true, true, true,
       true},
      {"a first one also before any timer start", {1, 2, 0}, 5, kStart, true, true, true, true},
      {"nothing loaded: nothing scheduled", oneWin, 6, kStart + 1, false, true, true, false},
      {"within 60 s of the last: not asked", shownOnce, 9, kStart + 60, true, true, false, false},
      {"after 60 s", shownOnce, 9, kStart + 60.5, true, true, true, true},
      {"after 60 s, nothing loaded", shownOnce, 9, kStart + 61, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Service ads;
    ads.loaded = c.loaded;
    InterstitialGate g = GateInterstitial(c.before, c.level, c.now, ads.IsLoaded());
    EXPECT_EQ(g.tested, c.tested);
    EXPECT_EQ(ads.asked, c.asked ? 1 : 0);
    EXPECT_EQ(g.show, c.show);
    InterstitialCounters after = c.before;
    if (c.show) {
      after.count_Level_Win = 0;
      after.count_Ads_FullBanner += 1;
      after.currentBegin = after.currentDate = c.now;
      after.seconds = 0;
      EXPECT_EQ(g.elapsed, c.now - c.before.currentBegin);
    } else {
      after.count_Level_Win += 1;  // a failed gate changes nothing but the count
      if (c.tested) {
        after.currentDate = c.now;
        after.seconds = g.elapsed;
        EXPECT_EQ(g.elapsed, c.now - c.before.currentBegin);
      }
    }
    EXPECT_EQ(g.counters, after);
  }
  EXPECT_EQ(InterstitialCounters{}.currentBegin, -62135596800.0);
  EXPECT_EQ(InterstitialCounters{}.value_Check_Level_Win, 2);
}

// A run of wins on level 10, `gap` seconds apart; returns, per win, whether it scheduled one.
std::vector<int> Wins(InterstitialCounters& c, double& now, int wins, double gap, Service& ads) {
  std::vector<int> shown;
  for (int k = 0; k < wins; ++k) {
    now += gap;
    InterstitialGate g = GateInterstitial(c, 10, now, ads.IsLoaded());
    c = g.counters;
    shown.push_back(g.show);
  }
  return shown;
}

TEST(InterstitialGate, TwoWinsAndAMinuteBetweenInterstitials) {
  Service ads;
  InterstitialCounters c;
  c.currentBegin = kStart;
  double now = kStart;
  EXPECT_EQ(Wins(c, now, 2, 5, ads), (std::vector<int>{0, 1}));
  // Within 60 s of it nothing, however many wins; after 60 s the next win schedules one.
  EXPECT_EQ(Wins(c, now, 5, 10, ads), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Wins(c, now, 2, 10, ads), (std::vector<int>{0, 1}));
  EXPECT_EQ(c.count_Ads_FullBanner, 2);
  // A win without a loaded interstitial keeps counting, so the next win asks again.
  ads.loaded = false;
  EXPECT_EQ(Wins(c, now, 2, 61, ads), (std::vector<int>{0, 0}));
  EXPECT_EQ(c.count_Level_Win, 2);
  ads.loaded = true;
  EXPECT_EQ(Wins(c, now, 1, 1, ads), (std::vector<int>{1}));
}

TEST(InterstitialGate, NinthNeedsTwoWinsTenthThree) {
  Service ads;
  InterstitialCounters c;
  c.count_Ads_FullBanner = 8;
  double now = kStart;
  c.currentBegin = now - 1000;
  // The test that raises the need to three still passes with two.
  EXPECT_EQ(Wins(c, now, 2, 0, ads), (std::vector<int>{0, 1}));
  EXPECT_EQ(c.count_Ads_FullBanner, 9);
  EXPECT_EQ(c.value_Check_Level_Win, 3);
  EXPECT_EQ(Wins(c, now, 3, 100, ads), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Wins(c, now, 3, 100, ads), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(c.count_Ads_FullBanner, 11);
}

TEST(InterstitialGate, NoServiceMeansNothingIsScheduled) {
  InterstitialCounters c{1, 2, 0};
  InterstitialGate g = GateInterstitial(c, 7, kStart, {});
  EXPECT_TRUE(g.tested);
  EXPECT_FALSE(g.show);
  EXPECT_EQ(g.counters.count_Level_Win, 2);
}

}  // namespace
}  // namespace sp

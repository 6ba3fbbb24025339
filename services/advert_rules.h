#pragma once
// The adverts' rules over plain values: whether a win schedules an interstitial. The win flow
// (ManagerCanvas::WinPanel) holds the counters, asks the advert controller whether an
// interstitial is loaded, and calls this.
#include <cstdint>
#include <functional>

namespace sp {

// The earliest time the clock represents, 0001-01-01 00:00:00, in seconds since the epoch: the
// interstitial timer's start until a level is started by number.
constexpr double kEarliestTime = -62135596800.0;

// The gate's counters and timer for the run, as the win flow holds them. Times are seconds since
// the epoch.
struct InterstitialCounters {
  int32_t count_Level_Win = 0;          // wins since the last interstitial was scheduled
  int32_t value_Check_Level_Win = 2;    // wins needed between interstitials
  int32_t count_Ads_FullBanner = 0;     // interstitials scheduled in this run
  double currentBegin = kEarliestTime;  // the timer's start
  double currentDate = kEarliestTime;   // the time of the latest test
  double seconds = 0;                   // from the timer's start to the latest test
  friend bool operator==(const InterstitialCounters&, const InterstitialCounters&) = default;
};

struct InterstitialGate {
  InterstitialCounters counters;  // after the win
  bool tested = false;            // the win passed the level and count tests, so the time was taken
  double elapsed = 0;  // then: the seconds since the timer's start, as the win flow logs them
  bool show = false;   // an interstitial is scheduled (the win flow shows it 0.7 s later)
};

// The gate for a win on level `level` (its number in its pack) at time `now`. The win counts;
// from level 5 on, once enough wins have been counted, the time is taken, and after the eighth
// interstitial the need rises to three wins (the test that raises it still passes with two). An
// interstitial is scheduled when more than 60 s have passed since the last one (or none was
// scheduled yet) and `isLoaded` says one is loaded; that restarts the count and the timer.
// `isLoaded` is asked only then, as asking is a call into the advertising service. A failed gate
// changes nothing but the count.
InterstitialGate GateInterstitial(InterstitialCounters counters, int32_t level, double now,
                                  const std::function<bool()>& isLoaded);

}  // namespace sp

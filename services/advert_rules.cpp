/*
 * Decides for one win whether an interstitial is scheduled. It works on its own copy of the
 * counters and returns the updated copy, which the caller must keep for the next win.
 */
#include "services/advert_rules.h"

namespace sp {

InterstitialGate GateInterstitial(InterstitialCounters c, int32_t level, double now,
                                  const std::function<bool()>& isLoaded) {
  InterstitialGate out;
  c.count_Level_Win += 1;
  if (level >= 5 && c.count_Level_Win >= c.value_Check_Level_Win) {
    if (c.count_Ads_FullBanner >= 8) c.value_Check_Level_Win = 3;
    c.currentDate = now;
    c.seconds = c.currentDate - c.currentBegin;
    out.tested = true;
    out.elapsed = c.seconds;
    // An empty `isLoaded` counts as nothing loaded.
    if ((c.seconds > 60 || c.count_Ads_FullBanner == 0) && isLoaded && isLoaded()) {
      c.seconds = 0;
      c.count_Level_Win = 0;
      c.currentBegin = c.currentDate;
      c.count_Ads_FullBanner += 1;
      out.show = true;
    }
  }
  out.counters = c;
  return out;
}

}  // namespace sp

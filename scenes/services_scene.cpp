/*
 * Adds one child object to the canvas, attaches the advert, rewarded-video, social and leaderboard
 * components to it, and fills in their identifiers and links from the parsed settings.
 */
#include "scenes/services_scene.h"

#include "services/admod_ads.h"
#include "services/fbapi.h"
#include "services/leaderboard_android.h"
#include "services/reward_video_ads.h"

namespace sp {

void BuildServices(Object& canvas, Engine&, const GameContent& content) {
  const Settings& s = content.settings;
  Object& services = canvas.AddChild("Services");
  // Add returns the component before its fields are set, so its constructor cannot rely on them.
  auto& ads = services.Add<AdmodADS>();
  ads.fullBaner = s.admodAds.fullBaner;
  ads.baner = s.admodAds.baner;
  ads.banerVideo = s.admodAds.banerVideo;
  auto& rewarded = services.Add<RewardVideoAds>();
  rewarded.idadsAndroid = s.rewardVideoAds.idadsAndroid;
  rewarded.idadsIphone = s.rewardVideoAds.idadsIphone;
  auto& fb = services.Add<FBAPI>();
  fb.vesion = s.fbapi.vesion;
  fb.linkADR = s.fbapi.linkADR;
  fb.linkIOS = s.fbapi.linkIOS;
  services.Add<LeaderboardAndroid>().idLeaderboard = s.leaderboard.idLeaderboard;
}

}  // namespace sp

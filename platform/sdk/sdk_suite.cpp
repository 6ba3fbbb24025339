/*
 * Builds the local SDKs around one shared recorder, offers them to the game as engine services and
 * steps them each frame. Links from the game pass through the recorder to the launcher, while the
 * social SDK is given the launcher directly.
 */
#include "platform/sdk/sdk_suite.h"

namespace sp {

// Members are built in the order the class declares them, so each must be declared after those it
// refers to. Exactly one of xdg_ and listed_ is made, and launcher_ is bound to that one.
SdkSuite::SdkSuite(Engine& engine, SdkOptions options)
    : options_(std::move(options)),
      overlays_(engine),
      events_(options_.eventsPath, engine.log),
      leaderboard_(options_.databasePath, engine.log),
      xdg_(options_.launchLinks
               ? std::make_unique<XdgUrlOpener>(
                     engine.log, SpawnProgram,
                     [this] { overlays_.ShowNotice("No web browser could be opened"); })
               : nullptr),
      listed_(options_.launchLinks ? nullptr : std::make_unique<ListUrlOpener>(engine.log)),
      launcher_(xdg_ ? static_cast<UrlOpener&>(*xdg_) : *listed_),
      links_(launcher_, recorder_),
      adverts_(engine.world.time, overlays_, recorder_, options_),
      rewarded_(engine.world.time, overlays_, recorder_, engine.log, options_),
      social_(engine.world.time, events_, launcher_, recorder_, options_.socialInitFrames),
      games_(leaderboard_, overlays_, recorder_) {
  recorder_.enabled = options_.recordCalls;
  engine.AddSystem(this);
  engine.Provide<AdvertSdk>(&adverts_);
  engine.Provide<RewardedVideoSdk>(&rewarded_);
  engine.Provide<SocialSdk>(&social_);
  engine.Provide<GameServicesSdk>(&games_);
  engine.Provide<UrlOpener>(&links_);
  engine.Provide<SdkRecorder>(&recorder_);
}

// The back key comes first, so a press meant for a panel is gone from the input before the
// components update.
void SdkSuite::BeforeUpdate(Engine&) {
  overlays_.HandleBackKey();
  overlays_.Tick();
  adverts_.Tick();
  rewarded_.Tick();
  social_.Tick();
  if (xdg_) xdg_->Reap();
}

}  // namespace sp

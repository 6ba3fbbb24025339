/*
 * Imitates advert loading and showing with timers on real time. A load puts its handle in a shared
 * list with a due time; Tick, which must run every frame, settles the loads that are due, and a
 * filled banner then appears if it was asked for. Rewarded video keeps its own state: Initialize
 * starts a preparation time, Show opens the panel or queues a failure, and Tick or the skip
 * control ends the video and starts the next preparation.
 */
#include "platform/sdk/local_adverts.h"

#include <cmath>

namespace sp {

namespace {

// Idle and Failed look the same to callers, as IsLoaded is true for Loaded alone. A new load may
// start from any state.
enum class LoadState { Idle, Loading, Loaded, Failed };

// The load every advert kind goes through.
struct Loadable {
  LoadState state = LoadState::Idle;
  double due = 0;
  virtual ~Loadable() = default;
  virtual void Arrived() {}  // called when a load fills
};

}  // namespace

// Handles keep a plain reference to this object, so they must not be used after the SDK that owns
// it is gone.
struct LocalAdvertSdk::Context {
  const Time& time;
  OverlayLayer& overlays;
  SdkRecorder& recorder;
  const SdkOptions& options;
  std::vector<std::weak_ptr<Loadable>> loading;  // a handle the game dropped stops mattering

  // Loading again while a load is pending adds a second entry and moves the shared due time: with
  // loads of 0.5 s started at 0 and 0.3, both entries wait until 0.8. The first one settled
  // changes the state and the other is then discarded, so Arrived runs once.
  void StartLoad(const std::shared_ptr<Loadable>& ad) {
    ad->state = LoadState::Loading;
    ad->due = time.realtimeSinceStartup + options.loadSeconds;
    loading.push_back(ad);
  }
};

namespace {

using Context = LocalAdvertSdk::Context;

// The strip needs both flags, so Show and the end of the load may come in either order.
// shared_from_this works only on an object owned by a shared_ptr, which is why CreateBanner uses
// make_shared.
class LocalBanner final : public BannerView,
                          public Loadable,
                          public std::enable_shared_from_this<LocalBanner> {
 public:
  explicit LocalBanner(Context& c) : c_(c) {}

  void LoadAd(const AdRequest&) override {
    c_.recorder.Call("banner.load");
    c_.StartLoad(shared_from_this());
  }
  void Show() override {
    c_.recorder.Call("banner.show");
    wanted_ = true;
    Update();
  }
  void Hide() override {
    c_.recorder.Call("banner.hide");
    wanted_ = false;
    Update();
  }
  void Arrived() override {
    filled_ = true;
    Update();
  }

 private:
  // A banner that has an advert keeps showing it while a reload is under way or fails.
  void Update() { c_.overlays.Banner().SetActive(wanted_ && filled_); }
  Context& c_;
  bool wanted_ = false, filled_ = false;
};

class LocalInterstitial final : public InterstitialAd,
                                public Loadable,
                                public std::enable_shared_from_this<LocalInterstitial> {
 public:
  explicit LocalInterstitial(Context& c) : c_(c) {}

  void LoadAd(const AdRequest&) override {
    c_.recorder.Call("interstitial.load");
    c_.StartLoad(shared_from_this());
  }
  bool IsLoaded() override {
    c_.recorder.Call("interstitial.isLoaded");
    return state == LoadState::Loaded;
  }
  void Show() override {
    c_.recorder.Call("interstitial.show");
    // A Show before the load has filled, or a second one after it, is recorded but opens nothing.
    if (state != LoadState::Loaded) return;
    state = LoadState::Idle;  // one show per load
    c_.overlays.OpenInterstitial();
  }

 private:
  Context& c_;
};

// Nothing here uses up a loaded advert, so it stays loaded until the next LoadAd.
class LocalRewardBased final : public RewardBasedVideoAd,
                               public Loadable,
                               public std::enable_shared_from_this<LocalRewardBased> {
 public:
  explicit LocalRewardBased(Context& c) : c_(c) {}

  void LoadAd(const AdRequest&, const std::string&) override {
    c_.recorder.Call("rewardBasedVideo.load");
    c_.StartLoad(shared_from_this());
  }
  bool IsLoaded() override {
    c_.recorder.Call("rewardBasedVideo.isLoaded");
    return state == LoadState::Loaded;
  }

 private:
  Context& c_;
};

}  // namespace

LocalAdvertSdk::LocalAdvertSdk(const Time& time, OverlayLayer& overlays, SdkRecorder& recorder,
                               const SdkOptions& options)
    : context_(std::make_unique<Context>(Context{time, overlays, recorder, options, {}})) {}

// Defined here because unique_ptr needs the complete Context to delete it.
LocalAdvertSdk::~LocalAdvertSdk() = default;

std::shared_ptr<BannerView> LocalAdvertSdk::CreateBanner(const std::string&, AdSize, AdPosition) {
  // One strip at the bottom of the screen, the full width: what the game asks for.
  context_->recorder.Call("banner.create");
  return std::make_shared<LocalBanner>(*context_);
}

std::shared_ptr<InterstitialAd> LocalAdvertSdk::CreateInterstitial(const std::string&) {
  context_->recorder.Call("interstitial.create");
  return std::make_shared<LocalInterstitial>(*context_);
}

// Made on first use and then shared by every caller.
RewardBasedVideoAd& LocalAdvertSdk::RewardBasedVideo() {
  if (!rewardBased_) rewardBased_ = std::make_shared<LocalRewardBased>(*context_);
  return *rewardBased_;
}

void LocalAdvertSdk::Tick() {
  double now = context_->time.realtimeSinceStartup;
  std::vector<std::shared_ptr<Loadable>> arrived;
  std::erase_if(context_->loading, [&](const std::weak_ptr<Loadable>& w) {
    auto ad = w.lock();
    // Drops handles that have expired and second entries whose load is already settled.
    if (!ad || ad->state != LoadState::Loading) return true;
    if (ad->due > now) return false;
    // The fill option is read when the load falls due, not when it starts.
    ad->state = context_->options.adsFill ? LoadState::Loaded : LoadState::Failed;
    if (ad->state == LoadState::Loaded) arrived.push_back(ad);
    return true;
  });
  // Runs after the sweep, so an Arrived that started a load could not change the list while
  // erase_if walks it.
  for (auto& ad : arrived) ad->Arrived();
}

LocalRewardedVideoSdk::LocalRewardedVideoSdk(const Time& time, OverlayLayer& overlays,
                                             SdkRecorder& recorder, Log& log,
                                             const SdkOptions& options)
    : time_(time), overlays_(overlays), recorder_(recorder), log_(log), options_(options) {}

bool LocalRewardedVideoSdk::IsSupported() {
  recorder_.Call("rewarded.isSupported");
  return options_.rewardedSupported;
}

void LocalRewardedVideoSdk::Initialize(const std::string& gameId, bool testMode) {
  recorder_.Call("rewarded.initialize " + gameId + (testMode ? " test" : ""));
  // A repeated call is ignored, so it cannot push the ready time back.
  if (!options_.rewardedSupported || initialized_) return;
  if (gameId.empty()) {
    log_.Warning("rewarded video: initialised with an empty game id; no videos this run");
    return;
  }
  initialized_ = true;
  readyAt_ = time_.realtimeSinceStartup + options_.loadSeconds;
}

// The same answer as IsReady but unrecorded, so the class's own checks add no lines to the
// recorder.
bool LocalRewardedVideoSdk::Ready() const {
  return initialized_ && !panel_ && time_.realtimeSinceStartup >= readyAt_;
}

bool LocalRewardedVideoSdk::IsReady(const std::string& placement) {
  recorder_.Call("rewarded.isReady" + (placement.empty() ? "" : " " + placement));
  return Ready();
}

void LocalRewardedVideoSdk::Show(const std::string& placement,
                                 std::function<void(ShowResult)> onResult) {
  recorder_.Call("rewarded.show " + placement);
  double now = time_.realtimeSinceStartup;
  if (!Ready() || options_.reward == RewardOutcome::Failed) {
    if (Ready()) readyAt_ = now + options_.loadSeconds;  // the failed video is used up
    // Queued for the next Tick so that the callback never runs inside Show. A show that was not
    // ready leaves the preparation time as it was.
    due_.push_back([cb = std::move(onResult)] {
      if (cb) cb(ShowResult::Failed);
    });
    return;
  }
  OverlayLayer::Modal m = overlays_.OpenVideo(countdown_);
  panel_ = m.root;
  m.dismiss->AddListener([this] {
    if (panel_) End(ShowResult::Skipped);
  });
  endsAt_ = now + options_.videoSeconds;
  // -1 means no automatic skip. With a start at 10, a 5 s video and a skip after 1 s, these are 15
  // and 11.
  skipsAt_ = options_.reward == RewardOutcome::Skipped ? now + options_.skipAfterSeconds : -1;
  onResult_ = std::move(onResult);
  countdown_->text = std::to_string(static_cast<int>(std::ceil(options_.videoSeconds)));
}

void LocalRewardedVideoSdk::Tick() {
  // The list is swapped out first, so a callback that calls Show and fails again queues for the
  // next tick instead of changing the list being walked.
  for (auto& f : std::exchange(due_, {})) f();
  if (!panel_) return;
  double now = time_.realtimeSinceStartup;
  // Tested before the end time, so a long frame that passes both counts as skipped.
  if (skipsAt_ >= 0 && now >= skipsAt_) return End(ShowResult::Skipped);
  if (now >= endsAt_) return End(ShowResult::Finished);
  // Rounded up: 4.2 s left reads 5, and the last second reads 1 rather than 0.
  countdown_->text = std::to_string(static_cast<int>(std::ceil(endsAt_ - now)));
}

// Everything is reset before the callback runs, so a Show made from it finds no open panel. Taking
// the callback out of onResult_ means it is called once.
void LocalRewardedVideoSdk::End(ShowResult result) {
  overlays_.Close(panel_);
  panel_ = nullptr;
  countdown_ = nullptr;
  readyAt_ = time_.realtimeSinceStartup + options_.loadSeconds;  // the next video prepares
  if (auto cb = std::exchange(onResult_, {})) cb(result);
}

}  // namespace sp

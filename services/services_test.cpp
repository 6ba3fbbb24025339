// The service controllers over the local SDKs: the calls they make, in order, as the recorder
// lists them, and what the game gets back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/sdk/device_platform.h"
#include "platform/sdk/sdk_suite.h"
#include "platform/ui/ui_system.h"
#include "services/admod_ads.h"
#include "services/fbapi.h"
#include "services/leaderboard_android.h"
#include "services/reward_video_ads.h"
#include "shop/manager_shop.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

using Lines = std::vector<std::string>;
constexpr float kFrame = 1 / 60.0f;

// An engine with the local SDKs in place and every call recorded. Take returns the calls made
// since the previous Take, so a test often calls it just to discard the lines of its set-up.
struct Services : test::SceneHarness {
  Engine& e = engine;
  std::unique_ptr<SdkSuite> sdk;
  // One file per test: ctest may run the tests of this binary side by side.
  std::string eventsPath = ::testing::TempDir() + "starpaw-events-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           ".jsonl";

  // The SDKs are made first, so they step before the interface.
  explicit Services(SdkOptions o = {}) : SceneHarness(0) {
    // Starts without a file, so lines from an earlier run cannot count in the test that reads it
    // back.
    std::remove(eventsPath.c_str());
    // Set after the test's own options, so these three override whatever the test passed in.
    o.recordCalls = true;
    o.launchLinks = false;
    o.eventsPath = eventsPath;
    sdk = std::make_unique<SdkSuite>(e, o);
    e.AddSystem(&ui);
  }
  // A controller on its own object, with its settings set before it is created.
  template <class T>
  T& Create(std::function<void(T&)> settings = {}) {
    auto o = std::make_unique<Object>(typeid(T).name());
    T& c = o->Add<T>();
    if (settings) settings(c);
    // Awake and OnEnable run within this call, so their SDK calls are recorded before any frame;
    // Start waits for the first frame. The world takes over the object, which does not move in
    // memory, so `c` stays valid.
    e.world.AddRoot(std::move(o));
    return c;
  }
  void Frames(int n) { Run(n); }
  bool Shown(const std::string& name) const { return engine.world.FindShown(name) != nullptr; }
  Lines Take() { return sdk->Take(); }
};

TEST(Adverts, CallOrderOfTheBannerAndInterstitials) {
  Services s;
  // Differs from the 60 that Start sets, so the check after the first frame proves that Start
  // wrote it.
  s.e.world.time.targetFrameRate = 30;
  AdmodADS& ads = s.Create<AdmodADS>([](AdmodADS& a) {
    a.baner = "banner-unit";
    a.fullBaner = "interstitial-unit";
  });
  EXPECT_EQ(AdmodADS::Instance, &ads);
  EXPECT_EQ(s.Take(), (Lines{"sdk banner.create", "sdk banner.load", "sdk interstitial.create",
                             "sdk interstitial.load"}));
  s.Frames(1);
  EXPECT_EQ(s.e.world.time.targetFrameRate, 60);
  EXPECT_EQ(s.Take(), (Lines{"sdk banner.show"}));
  EXPECT_FALSE(s.Shown("bannerStrip"));  // still loading

  // Still loading: nothing is shown, and a new interstitial replaces the old one.
  auto first = ads.interstitial;
  ads.ShowFullBaner();
  EXPECT_EQ(s.Take(), (Lines{"sdk interstitial.isLoaded", "sdk interstitial.create",
                             "sdk interstitial.load"}));
  // `first` still owns the old advert, so the new one cannot have been given the same address.
  EXPECT_NE(ads.interstitial, first);
  EXPECT_FALSE(s.Shown("panelInterstitial"));

  // Enough frames for the local service to finish loading both the banner and the second
  // interstitial.
  s.Frames(31);
  EXPECT_TRUE(s.Shown("bannerStrip"));
  EXPECT_TRUE(ads.InterstitialLoaded());
  // Discards the isLoaded question that the check just above asked.
  s.Take();
  ads.ShowFullBaner();
  EXPECT_EQ(s.Take(), (Lines{"sdk interstitial.isLoaded", "sdk interstitial.show",
                             "sdk interstitial.create", "sdk interstitial.load"}));
  EXPECT_TRUE(s.Shown("panelInterstitial"));
  EXPECT_FALSE(ads.InterstitialLoaded());  // the fresh one is loading

  ads.Hidebaner();
  EXPECT_FALSE(s.Shown("bannerStrip"));
  ads.Init("b2", "f2");
  EXPECT_EQ(ads.baner, "b2");
  EXPECT_EQ(ads.fullBaner, "f2");
  ads.RequestRewardBasedVideo();
  EXPECT_NE(ads.rewardBasedVideo, nullptr);
  // The first line comes from the InterstitialLoaded check before Hidebaner. Init requests an
  // interstitial but no banner, although it stores both identifiers.
  EXPECT_EQ(s.Take(),
            (Lines{"sdk interstitial.isLoaded", "sdk banner.hide", "sdk interstitial.create",
                   "sdk interstitial.load", "sdk rewardBasedVideo.load"}));
}

TEST(Adverts, WithoutFillNothingEverShows) {
  SdkOptions o;
  // Requests are still made but never bring an advert.
  o.adsFill = false;
  Services s(o);
  AdmodADS& ads = s.Create<AdmodADS>();
  s.Frames(120);
  ads.ShowFullBaner();
  s.Frames(120);
  // The first show found nothing loaded and requested another interstitial; this one checks that
  // the second request stayed empty too.
  ads.ShowFullBaner();
  EXPECT_FALSE(s.Shown("bannerStrip"));
  EXPECT_FALSE(s.Shown("panelInterstitial"));
}

// A shop whose payments can be counted: each shows the coins-received panel.
struct Shop {
  ManagerShop* shop;
  Object* received;
  explicit Shop(Services& s) {
    shop = &s.Create<ManagerShop>();
    received = &shop->object().AddChild("objRecivePanel");
    // Hidden at first, so that finding it active later means a payment was made.
    received->SetActive(false);
    shop->objRecivePanel = received;
  }
};

TEST(RewardedVideo, OnlyAVideoWatchedToTheEndPaysOnce) {
  struct Case {
    RewardOutcome outcome;
    bool paid;
  };
  for (const Case c : {Case{RewardOutcome::Finished, true}, Case{RewardOutcome::Skipped, false},
                       Case{RewardOutcome::Failed, false}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    SdkOptions o;
    o.reward = c.outcome;
    // A fresh engine and shop for each outcome, so no cooldown or panel state carries over from
    // the case before.
    Services s(o);
    Shop shop(s);
    RewardVideoAds& video = s.Create<RewardVideoAds>([](RewardVideoAds& r) {
      r.idadsAndroid = "android-game";
      r.idadsIphone = "iphone-game";
    });
    EXPECT_EQ(RewardVideoAds::Instance, &video);
    // The machine running the test is not an iPhone, so the Android identifier is the one passed.
    EXPECT_EQ(s.Take(),
              (Lines{"sdk rewarded.isSupported", "sdk rewarded.initialize android-game"}));

    video.ShowRewardVideo();  // the service is still preparing a video
    EXPECT_EQ(s.Take(), (Lines{"sdk rewarded.isReady"}));
    s.Frames(31);
    // With game time stopped, the video must still run to its end and deliver its result.
    s.e.world.time.timeScale = 0;  // as in the open shop
    video.ShowRewardVideo();
    EXPECT_EQ(s.Take(), (Lines{"sdk rewarded.isReady", "sdk rewarded.show rewardedVideo"}));
    s.Frames(6 * 60);
    EXPECT_EQ(shop.received->ActiveSelf(), c.paid);
    EXPECT_EQ(shop.shop->down_Time_Video, c.paid);  // a skipped video starts no cooldown
    // Hidden by hand, so a second payment would show as the panel becoming active again.
    shop.received->SetActive(false);
    s.Frames(6 * 60);
    EXPECT_FALSE(shop.received->ActiveSelf());  // paid once
  }
}

TEST(RewardedVideo, AnUnsupportedServiceIsNeverInitialisedNorShown) {
  SdkOptions o;
  o.rewardedSupported = false;
  Services s(o);
  Shop shop(s);
  RewardVideoAds& video =
      s.Create<RewardVideoAds>([](RewardVideoAds& r) { r.idadsAndroid = "id"; });
  EXPECT_EQ(s.Take(), (Lines{"sdk rewarded.isSupported"}));
  // Waiting longer does not help: IsReady stays false, so each attempt ends at that question and
  // no show is requested.
  for (int k = 0; k < 3; ++k) {
    s.Frames(60);
    video.ShowRewardVideo();
  }
  EXPECT_EQ(s.Take(),
            (Lines{"sdk rewarded.isReady", "sdk rewarded.isReady", "sdk rewarded.isReady"}));
  EXPECT_FALSE(s.Shown("panelRewardedVideo"));
  EXPECT_FALSE(shop.received->ActiveSelf());
}

TEST(Platforms, OnlyIPhoneUsesItsOwnValues) {
  const std::string iphone = "ios", others = "adr";
  EXPECT_EQ(ForPlatform(DevicePlatform::IPhone, iphone, others), "ios");
  EXPECT_EQ(ForPlatform(DevicePlatform::Android, iphone, others), "adr");
  EXPECT_EQ(ForPlatform(DevicePlatform::Desktop, iphone, others), "adr");
  // The link and identifier checks in these tests expect the values for other platforms, so they
  // hold only where this is true.
  EXPECT_NE(CurrentPlatform(), DevicePlatform::IPhone);
}

// A file that cannot be opened gives an empty list, which the caller's size check then reports.
std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The two links differ, so a test can tell which one was chosen.
auto SocialSettings = [](FBAPI& f) {
  f.vesion = 3;
  f.linkADR = "https://play.example.com/starpaw";
  f.linkIOS = "https://apps.example.com/starpaw";
};

TEST(Social, StartUpInitialisesThenActivates) {
  Services s;
  FBAPI& fb = s.Create<FBAPI>(SocialSettings);
  EXPECT_EQ(FBAPI::Instance, &fb);
  // On creation, then on the enable that follows it.
  EXPECT_EQ(s.Take(), (Lines{"sdk social.isInitialized", "sdk social.init", "sdk social.init"}));
  // Two initialisations lead to one activation, because only the callback from Awake activates;
  // the one from OnEnable is empty.
  s.Frames(3);
  EXPECT_EQ(s.Take(), (Lines{"sdk social.activate"}));
  fb.object().SetActive(false);
  fb.object().SetActive(true);
  // Enabling again runs OnEnable but not Awake, so there is no isInitialized question and no
  // second activation.
  EXPECT_EQ(s.Take(), (Lines{"sdk social.init"}));

  // A later scene's controller finds the SDK ready and activates at once.
  s.Create<FBAPI>(SocialSettings);
  // Awake takes the branch for an initialised SDK, while OnEnable initialises regardless.
  EXPECT_EQ(s.Take(),
            (Lines{"sdk social.isInitialized", "sdk social.activate", "sdk social.init"}));
}

TEST(Social, EventTextsAndTheWinBeforeInitialisation) {
  Services s;
  FBAPI& fb = s.Create<FBAPI>(SocialSettings);
  s.Take();
  fb.PostEvent("3_PlayLevel_12");  // accepted before initialisation
  fb.PostEvent_String("Win_11");   // not: dropped
  EXPECT_EQ(s.Take(), (Lines{"event content 3_PlayLevel_12", "sdk social.isInitialized"}));
  s.Frames(3);
  s.Take();
  fb.PostEvent_String("Win_12");
  // `vesion` is 3 and is joined to the text with no separator, giving "3Win_12".
  EXPECT_EQ(s.Take(), (Lines{"sdk social.isInitialized", "event counted 3Win_12"}));

  Lines lines = FileLines(s.eventsPath);
  // The content event, the activation during the three frames and the second win; the dropped win
  // leaves no line. The assertion ends the test here on any other count, since the lines are
  // indexed below.
  ASSERT_EQ(lines.size(), 3u);
  // Compares from the event name on and ignores what stands before it. A line without that key
  // makes substr throw, as find then returns npos.
  auto body = [](const std::string& l) { return l.substr(l.find(",\"event\"")); };
  EXPECT_EQ(body(lines[0]),
            R"(,"event":"fb_mobile_tutorial_completion","fb_content_id":"3_PlayLevel_12"})");
  EXPECT_EQ(body(lines[1]), R"(,"event":"fb_mobile_activate_app"})");
  EXPECT_EQ(body(lines[2]), R"(,"event":"3Win_12","value":1.0})");
}

TEST(Social, ShareAndRateUseTheLinkOfEveryPlatformButIPhone) {
  Services s;
  FBAPI& fb = s.Create<FBAPI>(SocialSettings);
  s.Take();
  fb.OnClickShare();
  fb.Ratting();
  EXPECT_EQ(s.Take(), (Lines{"sdk social.share https://play.example.com/starpaw",
                             "sdk url.open https://play.example.com/starpaw"}));
  // Sharing and rating each open the link, so it is listed twice.
  EXPECT_EQ(s.sdk->listedLinks()->opened,
            (Lines{"https://play.example.com/starpaw", "https://play.example.com/starpaw"}));
}

TEST(Leaderboard, FirstFrameActivatesWithoutSigningIn) {
  Services s;
  LeaderboardAndroid& board = s.Create<LeaderboardAndroid>();
  EXPECT_EQ(LeaderboardAndroid::Instance, &board);
  // Awake only sets `Instance`; the service is first touched by Start.
  EXPECT_TRUE(s.Take().empty());
  s.Frames(1);
  EXPECT_EQ(s.Take(), (Lines{"sdk leaderboard.config", "sdk leaderboard.initialize",
                             "sdk leaderboard.activate"}));
  // A further stretch of frames, to catch a sign-in that would start late.
  s.Frames(60);
  EXPECT_TRUE(s.Take().empty());
}

TEST(Leaderboard, OpeningSignsInFirstOnlyWhenSignedOut) {
  Services s;
  LeaderboardAndroid& board = s.Create<LeaderboardAndroid>();
  s.Frames(1);
  s.Take();
  board.ShowLeaderboardsUI();
  // All three calls appear without a frame in between, so the local service answers the sign-in
  // before ShowLeaderboardsUI returns.
  EXPECT_EQ(s.Take(), (Lines{"sdk leaderboard.isAuthenticated", "sdk leaderboard.authenticate",
                             "sdk leaderboard.show"}));
  EXPECT_TRUE(s.Shown("panelLeaderboard"));
  // The sign-in above succeeded, so this time the screen opens directly.
  board.ShowLeaderboardsUI();
  EXPECT_EQ(s.Take(), (Lines{"sdk leaderboard.isAuthenticated", "sdk leaderboard.show"}));
}

// A game service whose sign-in always fails (the player cancels).
struct RefusingGames final : GameServicesSdk {
  Lines calls;
  GamesClientConfig BuildConfig() override { return {}; }
  void InitializeInstance(const GamesClientConfig&) override {}
  void Activate() override {}
  bool IsAuthenticated() override {
    calls.push_back("isAuthenticated");
    return false;
  }
  void Authenticate(std::function<void(bool)> done) override {
    calls.push_back("authenticate");
    // Answers before returning, so the whole chain of calls is in `calls` as soon as the
    // controller's method ends.
    done(false);
  }
  void ShowLeaderboardUI() override { calls.push_back("show"); }
  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool)> done) override {
    calls.push_back("report " + std::to_string(score) + " " + board);
    done(false);
  }
};

TEST(Leaderboard, TheScreenOpensEvenWhenSignInFails) {
  Services s;
  RefusingGames games;
  s.e.Provide<GameServicesSdk>(&games);
  LeaderboardAndroid& board = s.Create<LeaderboardAndroid>();
  // No frame has run, so Start has not set the service up. The call still reaches `games`, because
  // the controller looks the service up each time.
  board.ShowLeaderboardsUI();
  board.SignIn();
  // The last authenticate comes from SignIn, whose callback is empty, so no second show follows
  // it.
  EXPECT_EQ(games.calls, (Lines{"isAuthenticated", "authenticate", "show", "authenticate"}));
}

TEST(Leaderboard, ReportsTheStoredTopStarAndTheBestIsKept) {
  Services s;
  LeaderboardAndroid& board =
      s.Create<LeaderboardAndroid>([](LeaderboardAndroid& b) { b.idLeaderboard = "stars"; });
  s.Frames(1);
  s.Take();
  for (int32_t topStar : {44, 44, 30}) {  // written by each win, also when it did not grow
    s.store.Write("TopStar", topStar);
    board.AddScoreToLeaderboard_Custom();
  }
  board.AddScoreToLeaderboard("other", 7);
  // The controller passes on every value, even 30 after 44. Keeping the best is left to the
  // service, which is why the board below still shows 44.
  EXPECT_EQ(s.Take(), (Lines{"sdk leaderboard.report 44", "sdk leaderboard.report 44",
                             "sdk leaderboard.report 30", "sdk leaderboard.report 7"}));
  board.ShowLeaderboardsUI();
  // Needs the named text on screen, so it is used only after the leaderboard has been opened.
  auto text = [&](const std::string& name) { return s.e.world.FindShown(name)->Get<Text>()->text; };
  EXPECT_EQ(text("textBoard1"), "Other");
  EXPECT_EQ(text("textBest1"), "7");
  EXPECT_EQ(text("textBoard2"), "Stars");
  EXPECT_EQ(text("textBest2"), "44");
}

TEST(Services, WithoutTheSdksEachControllerSaysSoAndDoesNothing) {
  MemoryStore store;
  Engine e;
  // The store is present although no SDK is, so AddScoreToLeaderboard_Custom gets past its store
  // check and reaches the lookup that finds no service.
  e.store = &store;
  // Has to listen before AddRoot, where the controllers' Awake methods give their warnings.
  LogCapture capture(e.log);
  auto root = std::make_unique<Object>("services");
  auto& ads = root->Add<AdmodADS>();
  auto& video = root->Add<RewardVideoAds>();
  auto& fb = root->Add<FBAPI>();
  auto& board = root->Add<LeaderboardAndroid>();
  e.world.AddRoot(std::move(root));
  // Runs Start, in which the leaderboard looks for its service.
  e.Frame(kFrame, {});
  ads.ShowFullBaner();
  ads.RequestRewardBasedVideo();
  EXPECT_FALSE(ads.InterstitialLoaded());
  video.ShowRewardVideo();
  fb.PostEvent("x");
  fb.PostEvent_String("y");
  fb.OnClickShare();
  fb.Ratting();
  board.ShowLeaderboardsUI();
  board.AddScoreToLeaderboard_Custom();
  // The first three warn in Awake, in the order they were added; the leaderboard warns in Start
  // and so comes last. The calls made after the frame add nothing, so each controller warns once.
  EXPECT_EQ(capture.Texts(),
            (Lines{"AdmodADS: no advertising service is provided; no adverts this run",
                   "RewardVideoAds: no rewarded-video service is provided; no videos this run",
                   "FBAPI: no social network service is provided; no events this run",
                   "LeaderboardAndroid: no game service is provided; no leaderboard this run"}));
}

}  // namespace
}  // namespace sp

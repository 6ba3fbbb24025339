// The local SDKs driven through a live engine: timings on real time, the overlays and their
// controls, the events file and the recorder's lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/sdk/overlays.h"
#include "platform/sdk/sdk_suite.h"
#include "platform/sdk/sdk_test_support.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/ui_system.h"

namespace sp {
namespace {

using Lines = std::vector<std::string>;
// The frame counts in these tests rest on this step: 30 frames make half a second, so 29 fall
// short of a default load and 31 complete it.
constexpr float kFrame = 1.0f / 60.0f;

class LocalSdk : public ::testing::Test {
 protected:
  // Recording is forced on and link launching off, whatever the caller passed, so Take has lines
  // to return and no browser opens. Call it before anything that uses suite.
  void Make(SdkOptions o = {}) {
    o.recordCalls = true;
    o.launchLinks = false;
    if (o.eventsPath.empty()) o.eventsPath = dir / "events.jsonl";
    suite = std::make_unique<SdkSuite>(engine, o);
    engine.AddSystem(&ui);
  }
  void Frames(int n, const InputSnapshot& in = {}) {
    for (int k = 0; k < n; ++k) engine.Frame(kFrame, in);
  }
  // Half a frame is added before truncating, so a product just under a whole number does not lose
  // a frame: 1.2 s gives 72 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  bool Shown(const std::string& name) const { return engine.world.FindShown(name) != nullptr; }
  // Presses and releases the pointer on the centre of a shown object.
  void Tap(const std::string& name) {
    // A failed assertion here leaves Tap but not the calling test, which carries on.
    Object* o = engine.world.FindShown(name);
    ASSERT_NE(o, nullptr) << name;
    Vec2 c = RectOnScreen(engine.world, *o).Centre();
    // The rectangle and the pointer measure y from opposite edges of the screen, so it has to be
    // flipped.
    Vec2 p{c.x, kScreenHeight - c.y};
    // The two halves of the tap take a frame each, so a tap moves the engine's time on by two
    // frames.
    engine.Frame(kFrame, {true, true, false, p, {}});
    engine.Frame(kFrame, {false, false, true, p, {}});
  }
  // What a tap on the screen centre would hit.
  std::string HitAtCentre() const {
    // The path is built from the hit object up to its root, giving text such as
    // panelInterstitial/backdrop. It is empty when nothing is hit.
    Object* hit = HitTest(engine.world, {kScreenWidth / 2.0f, kScreenHeight / 2.0f});
    std::string path;
    for (Object* o = hit; o; o = o->Parent()) path = o->name + (path.empty() ? "" : "/" + path);
    return path;
  }
  Lines Take() { return suite->Take(); }

  // Members are destroyed in reverse order: suite goes before the engine it was built on, and the
  // folder with its events file goes last.
  sdktest::TempFolder dir;
  Engine engine;
  UiSystem ui;
  std::unique_ptr<SdkSuite> suite;
};

TEST_F(LocalSdk, BannerShowsOnceLoadedAndNeverWithoutFill) {
  for (bool fill : {true, false}) {
    SCOPED_TRACE(fill ? "fill" : "nofill");
    Engine e;
    SdkOptions o;
    o.adsFill = fill;
    o.launchLinks = false;
    SdkSuite s(e, o);
    auto banner = s.adverts().CreateBanner("unit", AdSize::AdaptiveFullWidth, AdPosition::Bottom);
    banner->LoadAd({});
    banner->Show();
    // Half a second falls on frame 30, where rounding could put the load on either side. The
    // checks therefore stand at frames 29 and 31.
    for (int k = 0; k < 29; ++k) e.Frame(kFrame, {});
    EXPECT_EQ(e.world.FindShown("bannerStrip"), nullptr);
    for (int k = 0; k < 2; ++k) e.Frame(kFrame, {});
    EXPECT_EQ(e.world.FindShown("bannerStrip") != nullptr, fill);
    banner->Hide();
    EXPECT_EQ(e.world.FindShown("bannerStrip"), nullptr);
  }
}

TEST_F(LocalSdk, InterstitialCoversTheGameUntilClosed) {
  Make();
  // A game control under the advert.
  Object& game = engine.world.CreateRoot("GameCanvas");
  game.Add<Canvas>();
  Object& play = game.AddChild("btnPlayNow");
  play.rectSize = {200, 100};
  // The button has to be able to take taps, or the miss under the advert would prove nothing. The
  // last tap of the test shows that it works.
  play.Add<Sprite>(Share(shapes::Rect(play.rectSize, {}))).raycastTarget = true;
  int presses = 0;
  play.Add<Button>().AddListener([&] { ++presses; });

  auto ad = suite->adverts().CreateInterstitial("unit");
  ad->LoadAd({});
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();  // still loading: nothing
  EXPECT_FALSE(Shown("panelInterstitial"));
  Frames(31);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_TRUE(Shown("panelInterstitial"));
  EXPECT_FALSE(ad->IsLoaded());  // one show per load
  EXPECT_EQ(HitAtCentre(), "panelInterstitial/backdrop");
  // Tap aims at the button's position, but the backdrop lies over it and must swallow the press.
  Tap("btnPlayNow");
  EXPECT_EQ(presses, 0);
  Frames(600);  // it stays until the player closes it
  Tap("btnCloseAd");
  EXPECT_FALSE(Shown("panelInterstitial"));
  // Closing hides the panel at once; the check that the object has left the world comes a frame
  // later.
  Frames(1);
  EXPECT_EQ(engine.world.Find("panelInterstitial"), nullptr);
  Tap("btnPlayNow");
  EXPECT_EQ(presses, 1);
  // The Show refused while loading is recorded just like the one that opened the panel, while the
  // player's taps leave no lines.
  EXPECT_EQ(Take(),
            (Lines{"sdk interstitial.create", "sdk interstitial.load", "sdk interstitial.isLoaded",
                   "sdk interstitial.show", "sdk interstitial.isLoaded", "sdk interstitial.show",
                   "sdk interstitial.isLoaded"}));
}

TEST_F(LocalSdk, TheBackKeyClosesTheTopPanelAndTheGameDoesNotSeeIt) {
  Make();
  // Counts the frames on which the game's own components see the back key.
  struct BackWatcher : Component {
    int seen = 0;
    void Update() override { seen += engine().input.KeyDown(Key::Back); }
  };
  auto& watcher = engine.world.CreateRoot("watcher").Add<BackWatcher>();
  auto ad = suite->adverts().CreateInterstitial("unit");
  ad->LoadAd({});
  Frames(31);
  ad->Show();
  // Opened second, so it lies on top and must be the first to close.
  suite->games().ShowLeaderboardUI();
  InputSnapshot back;
  back.keysDown = {Key::Back};
  Frames(1, back);
  EXPECT_FALSE(Shown("panelLeaderboard"));
  EXPECT_TRUE(Shown("panelInterstitial"));
  // One key press closes one panel. The watcher must still read 0 after this frame, so the press
  // that closes the last panel is kept from the game too.
  Frames(1, back);
  EXPECT_FALSE(Shown("panelInterstitial"));
  EXPECT_EQ(watcher.seen, 0);
  Frames(1, back);  // no panel: the game has the key again
  EXPECT_EQ(watcher.seen, 1);
}

TEST_F(LocalSdk, ADroppedInterstitialStillLoadingIsForgotten) {
  Make();
  auto first = suite->adverts().CreateInterstitial("unit");
  first->LoadAd({});
  // Leaves an expired entry in the loading list, which the next sweep has to pass over while still
  // settling the second load.
  first.reset();
  auto second = suite->adverts().CreateInterstitial("unit");
  second->LoadAd({});
  Frames(31);
  EXPECT_TRUE(second->IsLoaded());
}

TEST_F(LocalSdk, RewardedVideoOutcomes) {
  struct Case {
    const char* name;
    RewardOutcome outcome;
    float tapSkipAt;  // seconds into the video; < 0: no tap
    // For a video left untapped, the seconds from Show to its result.
    float closesAfter;
    ShowResult result;
    bool panel;
  };
  const Case cases[] = {
      {"watched", RewardOutcome::Finished, -1, 5, ShowResult::Finished, true},
      {"skip pressed", RewardOutcome::Finished, 1, 1, ShowResult::Skipped, true},
      {"viewer skips", RewardOutcome::Skipped, -1, 1, ShowResult::Skipped, true},
      {"fails", RewardOutcome::Failed, -1, 0, ShowResult::Failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    UiSystem u;
    SdkOptions o;
    o.reward = c.outcome;
    o.launchLinks = false;
    SdkSuite s(e, o);
    e.AddSystem(&u);
    auto& video = s.rewarded();
    video.Initialize("android-id", false);
    EXPECT_FALSE(video.IsReady());
    for (int k = 0; k < 31; ++k) e.Frame(kFrame, {});
    ASSERT_TRUE(video.IsReady());

    e.world.time.timeScale = 0;  // the shop freezes game time; the video runs on real time
    std::vector<ShowResult> results;
    video.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(e.world.FindShown("panelRewardedVideo") != nullptr, c.panel);
    if (c.panel) {
      EXPECT_EQ(e.world.FindShown("textVideoCountdown")->Get<Text>()->text, "5");
    }
    // True of every case: either the panel is open or the failed show has used up the prepared
    // video.
    EXPECT_FALSE(video.IsReady());

    int frames = 0;
    auto run = [&](float until) {
      // Stops one frame short of the given time: 5 s gives 299 frames, 1 s gives 59 and 0 gives
      // none. The two frames after it step over the end, whatever the rounding.
      for (; frames < static_cast<int>(until * 60) - 1; ++frames) e.Frame(kFrame, {});
    };
    if (c.tapSkipAt >= 0) {
      run(c.tapSkipAt);
      Object* skip = e.world.FindShown("btnSkipVideo");
      ASSERT_NE(skip, nullptr);
      Vec2 p = RectOnScreen(e.world, *skip).Centre();
      p.y = kScreenHeight - p.y;
      e.Frame(kFrame, {true, true, false, p, {}});
      e.Frame(kFrame, {false, false, true, p, {}});
      frames += 2;
    } else {
      run(c.closesAfter);
      EXPECT_TRUE(results.empty()) << "closed early";
      if (c.outcome == RewardOutcome::Finished) {
        // After 299 frames about a sixtieth of a second is left, which rounds up to 1.
        EXPECT_EQ(e.world.FindShown("textVideoCountdown")->Get<Text>()->text, "1");
      }
      e.Frame(kFrame, {});
      e.Frame(kFrame, {});
    }
    EXPECT_EQ(results, (std::vector<ShowResult>{c.result}));
    EXPECT_EQ(e.world.FindShown("panelRewardedVideo"), nullptr);
    // 400 frames are over six seconds, longer than a whole video, so an end time or callback left
    // behind would show up as a second result. The next preparation also finishes within them.
    for (int k = 0; k < 400; ++k) e.Frame(kFrame, {});
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(video.IsReady());  // the next one prepared
  }
}

TEST_F(LocalSdk, RewardedVideoNeedsSupportAndAGameId) {
  SdkOptions o;
  o.rewardedSupported = false;
  Make(o);
  LogCapture capture(engine.log);
  auto& video = suite->rewarded();
  EXPECT_FALSE(video.IsSupported());
  // Without support this call changes nothing, so the Show below fails for want of a ready video.
  video.Initialize("android-id", false);
  Frames(60);
  EXPECT_FALSE(video.IsReady());
  std::vector<ShowResult> results;
  video.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
  EXPECT_FALSE(Shown("panelRewardedVideo"));
  // The failure is delivered by the next tick, so a frame has to pass before the result can be
  // checked.
  Frames(1);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
  EXPECT_EQ(Take(), (Lines{"sdk rewarded.isSupported", "sdk rewarded.initialize android-id",
                           "sdk rewarded.isReady", "sdk rewarded.show rewardedVideo"}));

  // Support is present here but the id is empty. A second engine keeps this warning in a log of
  // its own.
  Engine e;
  LogCapture warnings(e.log);
  SdkOptions plain;
  plain.launchLinks = false;
  SdkSuite s(e, plain);
  s.rewarded().Initialize("", true);
  for (int k = 0; k < 60; ++k) e.Frame(kFrame, {});
  EXPECT_FALSE(s.rewarded().IsReady());
  EXPECT_EQ(warnings.Texts(),
            (Lines{"rewarded video: initialised with an empty game id; no videos this run"}));
}

TEST_F(LocalSdk, SocialInitialisesOnALaterFrameAndEventsBecomeLines) {
  Make();
  // A fixed start makes the times in the file predictable.
  engine.world.time.startEpoch = 1700000000;
  auto& social = suite->social();
  int completed = 0;
  social.Init([&] { ++completed; });
  social.Init([&] { ++completed; }, [](bool) {});  // asked again while under way
  // Logged before any frame has run, so its time is exactly the start epoch, while the later lines
  // must come after it.
  social.LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                     {{"fb_content_id", "3_PlayLevel_12"}});
  // The wait runs out on the third frame counted from the first Init. The second Init joins that
  // wait without restarting it, and both completions run together.
  Frames(2);
  EXPECT_FALSE(social.IsInitialized());
  Frames(1);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(completed, 2);
  social.ActivateApp();
  social.LogAppEvent("3Win_12", 1.0f, {});
  social.ShareLink("https://example.com/app", "", "");
  EXPECT_EQ(suite->listedLinks()->opened, (Lines{"https://example.com/app"}));
  // Activation writes an event to the file but gives no event line here, only the record of the
  // call.
  EXPECT_EQ(Take(),
            (Lines{"sdk social.init", "sdk social.init", "event content 3_PlayLevel_12",
                   "sdk social.isInitialized", "sdk social.isInitialized", "sdk social.activate",
                   "event counted 3Win_12", "sdk social.share https://example.com/app"}));

  // The file holds one JSON object per line. The ordered type keeps the fields as written, so the
  // dump below checks their order as well.
  std::istringstream file(sdktest::ReadFile(dir / "events.jsonl"));
  std::vector<nlohmann::ordered_json> lines;
  for (std::string line; std::getline(file, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 1700000000.0);
  EXPECT_EQ(
      lines[0].dump(),
      R"({"time":1700000000.0,"event":"fb_mobile_tutorial_completion","fb_content_id":"3_PlayLevel_12"})");
  EXPECT_EQ(lines[1]["event"], "fb_mobile_activate_app");
  EXPECT_GT(lines[1]["time"].get<double>(), 1700000000.0);
  EXPECT_EQ(lines[2]["event"], "3Win_12");
  EXPECT_EQ(lines[2]["value"].dump(), "1.0");
  // Time, event and value: an event without parameters adds no other field.
  EXPECT_EQ(lines[2].size(), 3u);
}

TEST(BoardTitle, ShowsTheIdAsWords) {
  // The prefix is expected to go when words follow it, but to stay when it stands alone, with its
  // hyphen turned into a space. An empty id gives an empty title.
  const std::pair<const char*, const char*> cases[] = {
      {"starpaw-top-stars", "Top stars"}, {"main", "Main"},      {"game_best", "Game best"},
      {"starpaw-", "Starpaw "},           {"-weekly", "Weekly"}, {"", ""}};
  for (auto [id, title] : cases) EXPECT_EQ(BoardTitle(id), title) << id;
}

TEST_F(LocalSdk, LeaderboardPanelListsTheStoredBests) {
  SdkOptions o;
  o.databasePath = dir / "progress.db";
  // Makes the database file before the table first needs it; otherwise the reports could not be
  // saved and would give false.
  SqliteStore::Open(o.databasePath, engine.log);
  Make(o);
  auto& games = suite->games();
  EXPECT_FALSE(games.IsAuthenticated());
  std::vector<bool> reported;
  // Reported before signing in, which must not matter. 12 does not beat 44 yet still counts as
  // recorded, and the panel below has to show 44.
  for (int64_t score : {44, 12})
    games.ReportScore(score, "main", [&](bool ok) { reported.push_back(ok); });
  EXPECT_EQ(reported, (std::vector<bool>{true, true}));
  bool signedIn = false;
  games.Authenticate([&](bool ok) { signedIn = ok; });
  EXPECT_TRUE(signedIn && games.IsAuthenticated());
  games.ShowLeaderboardUI();
  EXPECT_EQ(engine.world.FindShown("textBoard1")->Get<Text>()->text, "Main");
  EXPECT_EQ(engine.world.FindShown("textBest1")->Get<Text>()->text, "44");
  EXPECT_EQ(HitAtCentre().rfind("panelLeaderboard/", 0), 0u);
  Tap("btnCloseLeaderboard");
  EXPECT_FALSE(Shown("panelLeaderboard"));
  EXPECT_EQ(Take(), (Lines{"sdk leaderboard.isAuthenticated", "sdk leaderboard.report 44",
                           "sdk leaderboard.report 12", "sdk leaderboard.authenticate",
                           "sdk leaderboard.isAuthenticated", "sdk leaderboard.show"}));
}

TEST_F(LocalSdk, TheOverlaysOutliveSceneLoads) {
  Make();
  // The scene's single root serves as proof that the load took place.
  engine.scenes.Register("Next", [](Engine&) {
    std::vector<std::unique_ptr<Object>> roots;
    roots.push_back(std::make_unique<Object>("NextRoot"));
    return roots;
  });
  auto banner =
      suite->adverts().CreateBanner("unit", AdSize::AdaptiveFullWidth, AdPosition::Bottom);
  banner->LoadAd({});
  banner->Show();
  // The scene changes while the banner is still loading, so the strip has to appear over the new
  // scene.
  engine.scenes.Load("Next");
  Frames(40);
  EXPECT_NE(engine.world.Find("NextRoot"), nullptr);
  EXPECT_TRUE(Shown("bannerStrip"));
  EXPECT_EQ(engine.world.FindShown("bannerStrip")->GetInParent<Canvas>()->sortingOrder, 100);
}

// Words must match exactly, including case, and an unknown one gives no value rather than a
// default.
TEST(SdkOptions, CommandLineWords) {
  EXPECT_EQ(ParseAdsFill("fill"), true);
  EXPECT_EQ(ParseAdsFill("nofill"), false);
  EXPECT_EQ(ParseAdsFill("none"), std::nullopt);
  EXPECT_EQ(ParseRewardOutcome("finished"), RewardOutcome::Finished);
  EXPECT_EQ(ParseRewardOutcome("skipped"), RewardOutcome::Skipped);
  EXPECT_EQ(ParseRewardOutcome("failed"), RewardOutcome::Failed);
  EXPECT_EQ(ParseRewardOutcome("Finished"), std::nullopt);
}

// A notice is one line over the game for its seconds of real time, taking no taps; a new one
// replaces the text and starts its time again.
TEST_F(LocalSdk, ANoticeShowsForItsTimeAndTakesNoTaps) {
  Make();
  EXPECT_FALSE(Shown("noticeStrip"));
  suite->overlays().ShowNotice("No web browser could be opened");
  Frames(1);
  ASSERT_TRUE(Shown("textNotice"));
  EXPECT_EQ(engine.world.FindShown("textNotice")->Get<Text>()->text,
            "No web browser could be opened");
  EXPECT_EQ(HitTest(engine.world, {kScreenWidth / 2.0f, kScreenHeight - 170.0f}), nullptr);
  engine.world.time.timeScale = 0;  // a frozen game (the shop) does not keep it up
  Seconds(3);
  // Six seconds after the first notice the strip must still be up, as this call restarts its time.
  // It is then 3 s into the second notice, and a further 1.2 s must see it gone.
  suite->overlays().ShowNotice("again");
  Seconds(3);
  EXPECT_TRUE(Shown("noticeStrip"));
  EXPECT_EQ(engine.world.FindShown("textNotice")->Get<Text>()->text, "again");
  Seconds(1.2f);
  EXPECT_FALSE(Shown("noticeStrip"));
}

}  // namespace
}  // namespace sp

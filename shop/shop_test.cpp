/*
 * Checks the built shop in a running engine: its entrances and exit, what it blocks, and the video
 * reward. Each test makes its own ShopFixture, drives it by taps or direct calls, and steps frames
 * before reading results that need them. EnbShop sets timeScale to 0, so the panel's animations
 * run on unscaled time, while the video cooldown counts game time and waits until the shop has
 * closed.
 */
#include "shop/shop.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/back_key.h"
#include "frontend/manager_canvas.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_system.h"
#include "scenes/panels.h"
#include "shop/manager_shop.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

constexpr float kFrame = 1 / 60.0f;

// The shop as the game builds it, on a canvas with the front end and a coin counter.
struct ShopFixture : test::SceneHarness {
  Engine& e = engine;
  GameContent content;
  ManagerCanvas* front = nullptr;
  ManagerShop* shop = nullptr;
  Button* behind = nullptr;  // a control of the game under the shop
  int behindPresses = 0;
  int videoRequests = 0;

  ShopFixture() : SceneHarness(test::kUiSystem | test::kAnimationSystem) {
    auto canvas = std::make_unique<Object>("Canvas");
    canvas->Add<Canvas>();
    canvas->Add<ManagerBack>();
    front = &canvas->Add<ManagerCanvas>();
    Object& counter = canvas->AddChild("textHint");
    front->textHint = &counter.Add<Text>();
    Object& under = canvas->AddChild("btnUnder");
    under.rectSize = {720, 1280};
    under.Add<Sprite>(Share(shapes::Rect({720, 1280}, {}))).raycastTarget = true;
    behind = &under.Add<Button>();
    behind->AddListener([this] { ++behindPresses; });
    BuildShop(*canvas, *front, e, content);
    e.world.AddRoot(std::move(canvas));
    // ManagerShop's Awake has set Instance by now.
    shop = ManagerShop::Instance;
    shop->requestVideo = [this] { ++videoRequests; };
    // One frame lets ManagerShop's Start connect its buttons before a test taps them.
    Run(1);
  }

  Object& Panel() const { return *front->objShopPanel; }
  Object& Window() const { return *Panel().FindChild("ShopWindow"); }
  float Fill() const { return shop->blurRewardVideo->fillAmount; }
};

TEST(Shop, StartsHiddenWithTheVideoReady) {
  ShopFixture f;
  EXPECT_FALSE(f.Panel().ActiveSelf());
  EXPECT_FALSE(f.shop->objRecivePanel->ActiveSelf());
  EXPECT_EQ(f.Fill(), 0);
  EXPECT_EQ(f.front->btnOutShop, f.Panel().FindDescendant("btnOutShop")->Get<Button>());
  EXPECT_EQ(f.front->animShop, f.Panel().Get<Animator>());
}

TEST(Shop, EachEntranceRunsWhileFrozenAndEndsAtRest) {
  for (int variant = 1; variant <= 3; ++variant) {
    SCOPED_TRACE(variant);
    ShopFixture f;
    // The panel is opened directly, not through EnbShop, so that the test can choose the variant;
    // the clock must then be frozen by hand.
    f.e.world.time.timeScale = 0;
    f.Panel().SetActive(true);
    f.front->animShop->SetInteger("Int", variant);
    f.Run(1);
    EXPECT_EQ(f.front->animShop->State(), "In" + std::to_string(variant));
    f.RunSeconds(1);
    EXPECT_EQ(f.front->animShop->State(), "Idle");
    Object& w = f.Window();
    EXPECT_FLOAT_EQ(w.localPosition.x, 0);
    EXPECT_FLOAT_EQ(w.localPosition.y, 30);
    EXPECT_FLOAT_EQ(w.localScale.x, 1);
  }
}

TEST(Shop, OpeningAgainWhileOpenChangesNothing) {
  ShopFixture f;
  f.front->EnbShop();
  EXPECT_TRUE(f.Panel().ActiveSelf());
  EXPECT_EQ(f.e.world.time.timeScale, 0);
  int variant = f.front->indexRandomShop;
  f.RunSeconds(1);
  float stateTime = f.front->animShop->StateTime();
  // One repeat could draw the same variant by chance; twenty make that next to impossible. No
  // frame runs in between, so the state time must match exactly.
  for (int k = 0; k < 20; ++k) f.front->EnbShop();
  EXPECT_EQ(f.front->indexRandomShop, variant);
  EXPECT_EQ(f.front->animShop->State(), "Idle");
  EXPECT_EQ(f.front->animShop->StateTime(), stateTime);
}

TEST(Shop, NothingBehindTheOpenShopCanBePressed) {
  ShopFixture f;
  f.Tap(f.behind->object());
  // Proves that the control takes taps while the shop is closed, so a count still at 1 later means
  // the panel blocked the tap.
  EXPECT_EQ(f.behindPresses, 1);
  f.front->EnbShop();
  f.RunSeconds(1);
  f.Tap(f.Panel());
  EXPECT_EQ(f.behindPresses, 1);
  // The cooldown overlay sits on the video button without taking its taps.
  f.Tap(f.shop->btnRewardCoin->object());
  EXPECT_EQ(f.videoRequests, 1);
}

TEST(Shop, ExitRunsOnUnscaledTimeAndEndsInDisShop) {
  ShopFixture f;
  f.front->EnbShop();
  f.RunSeconds(1);
  f.Tap(f.front->btnOutShop->object());
  EXPECT_EQ(f.front->animShop->State(), "Out");
  EXPECT_EQ(f.front->animShop->GetInteger("Int"), 0);
  // A second close halfway through does not start the exit over.
  f.RunSeconds(0.15f);
  f.front->OutShop();
  f.RunSeconds(0.15f);
  // The exit takes a little over 0.3 s: the panel is still open after two waits of 0.15 s and gone
  // three frames (0.05 s) later. Had the second OutShop restarted the exit, only about 0.2 s of it
  // would have run by then.
  EXPECT_TRUE(f.Panel().ActiveSelf());
  EXPECT_EQ(f.e.world.time.timeScale, 0);
  f.Run(3);
  EXPECT_FALSE(f.Panel().ActiveSelf());
  EXPECT_EQ(f.e.world.time.timeScale, 1);
  // Opening again plays an entrance, not the exit asked for on the way out.
  f.front->EnbShop();
  f.Run(1);
  EXPECT_EQ(f.front->animShop->State(), "In" + std::to_string(f.front->indexRandomShop));
  f.RunSeconds(1);
  EXPECT_EQ(f.front->animShop->State(), "Idle");
}

TEST(Shop, DisShopOperationClosesThePanel) {
  ShopFixture f;
  f.front->EnbShop();
  // Calls the operation by name, as the end of the exit animation does, so the panel closes
  // without a frame being run.
  EXPECT_TRUE(f.Panel().Get<Shop>()->CallOperation("DisShop"));
  EXPECT_FALSE(f.Panel().ActiveSelf());
  EXPECT_EQ(f.e.world.time.timeScale, 1);
}

TEST(ShopReward, AWatchedVideoPaysTwentyFiveAndShowsTheMessage) {
  ShopFixture f;
  // The coin balance is stored under "Hint": 150 + 25 = 175.
  ASSERT_EQ(f.store.Read("Hint"), 150);
  f.shop->RewardVideoSuscess();
  EXPECT_EQ(f.store.Read("Hint"), 175);
  EXPECT_EQ(f.front->textHint->text, "175");
  EXPECT_EQ(f.shop->reciveTextNotAds->text, "You got 25 coins");
  EXPECT_TRUE(f.shop->objRecivePanel->ActiveSelf());
  EXPECT_TRUE(f.shop->objNotAds->ActiveSelf());
  // RewardVideoSuscess writes the full overlay itself, so no frame is needed to see it.
  EXPECT_EQ(f.Fill(), 1);
  f.Tap(f.shop->btnOkRecive->object());
  EXPECT_FALSE(f.shop->objRecivePanel->ActiveSelf());
}

TEST(ShopReward, ShopBalanceReadsTheStore) {
  ShopFixture f;
  f.front->EnbShop();
  f.Run(1);
  Text* balance = f.Panel().FindDescendant("ShopCoinText")->Get<Text>();
  EXPECT_EQ(balance->text, "150");
  f.shop->RewardVideoSuscess();
  // ShopBalance rewrites its text in Update, which still runs while the clock is frozen.
  f.Run(1);
  EXPECT_EQ(balance->text, "175");
}

TEST(ShopReward, CooldownHoldsWhileTheShopIsOpen) {
  ShopFixture f;
  f.front->EnbShop();
  f.shop->RewardVideoSuscess();
  f.shop->OkRecive();
  // Longer than the whole 15 s cooldown, yet frozen game time adds nothing to its count.
  f.RunSeconds(20);
  EXPECT_EQ(f.Fill(), 1);
  f.shop->RewardVideo();
  EXPECT_EQ(f.videoRequests, 0);
  f.front->OutShop();
  // Stops on the frame that closes the panel, so hardly any game time passes before the cooldown
  // is measured; the limit of 60 frames keeps a stuck exit from looping forever.
  for (int k = 0; k < 60 && f.Panel().ActiveSelf(); ++k) f.Run(1);
  ASSERT_FALSE(f.Panel().ActiveSelf());
  // The controller steps on with the panel hidden.
  f.RunSeconds(7.5f);
  EXPECT_NEAR(f.Fill(), 0.5f, 0.01f);
  // 7.5 + 7.6 = 15.1 s, just past the end of the cooldown.
  f.RunSeconds(7.6f);
  EXPECT_EQ(f.Fill(), 0);
  EXPECT_FALSE(f.shop->down_Time_Video);
}

// The cooldown's table is in shop_rules_test; here the button follows it. While the button
// cools down its label counts the whole seconds left, rounded up, in place of
// the coins it pays.
TEST(ShopReward, TheButtonShowsTheSecondsLeft) {
  ShopFixture f;
  f.Run(1);
  EXPECT_EQ(f.shop->rewardLabel->text, "+25");
  f.shop->RewardVideoSuscess();
  f.shop->OkRecive();
  // The shop was never opened here, so game time runs. One frame leaves about 14.98 s, which
  // rounds up to 15.
  f.Run(1);
  EXPECT_EQ(f.shop->rewardLabel->text, "15 s");
  // About 7.52 s have now passed and 7.48 s are left, shown as 8.
  f.RunSeconds(7.5f);
  EXPECT_EQ(f.shop->rewardLabel->text, "8 s");
  // About 14.12 s have passed; the remaining 0.88 s shows as 1.
  f.RunSeconds(6.6f);
  EXPECT_EQ(f.shop->rewardLabel->text, "1 s");
  f.RunSeconds(1);
  EXPECT_EQ(f.shop->rewardLabel->text, "+25");
}

TEST(ShopReward, PressesNearTheEndOfTheCooldown) {
  ShopFixture f;
  f.shop->RewardVideoSuscess();
  f.shop->OkRecive();
  f.RunSeconds(14.8f);
  // With 0.2 s left the fill is 0.2 / 15 = 0.013, still above the 0.01 at which a press is taken.
  // After another 0.1 s it is about 0.007 and the press goes through.
  f.shop->RewardVideo();
  EXPECT_EQ(f.videoRequests, 0);
  f.RunSeconds(0.1f);
  f.shop->RewardVideo();
  EXPECT_EQ(f.videoRequests, 1);
}

TEST(ShopReward, BackKeyClosesTheReceivedPanelThenTheShop) {
  ShopFixture f;
  f.front->EnbShop();
  f.Run(1);
  f.shop->RewardVideoSuscess();
  f.Run(1);  // panels register with the back stack on their first frame
  InputSnapshot back;
  back.keysDown = {Key::Back};
  // The same snapshot goes into both frames, and each counts as a new press.
  f.e.Frame(kFrame, back);
  EXPECT_FALSE(f.shop->objRecivePanel->ActiveSelf());
  EXPECT_TRUE(f.Panel().ActiveSelf());
  f.e.Frame(kFrame, back);
  // The second press starts the exit animation; the panel itself closes when that ends.
  EXPECT_EQ(f.front->animShop->State(), "Out");
}

}  // namespace
}  // namespace sp

// The shop panel (a rewarded-video offer over a dimmed game) and the coins-received panel.
// Both open while game time is frozen, so every animation here runs on unscaled time.
#include <string>
#include <vector>

#include "frontend/back_key.h"
#include "platform/anim/animator.h"
#include "presentation/decorative_motion.h"
#include "scenes/art.h"
#include "scenes/panels.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_art.h"
#include "shop/manager_shop.h"
#include "shop/shop.h"
#include "shop/shop_rules.h"

namespace sp {

namespace {

using namespace art::palette;
using P = AnimTrack::Prop;

constexpr float kDimOpacity = 0.6f;
constexpr Vec2 kScreen{720, 1280};
constexpr float kWindowY = 30;
const Color kRim = Rgb(0xd9b98a);
const Color kPinkDark = Rgb(0xd9577f);

// A full-screen shade that takes every tap, so nothing behind the panel can be pressed.
Object& Blocker(Object& panel, std::string name) {
  Object& o = kit::Node(panel, std::move(name), {}, kScreen);
  // Opaque mesh, translucent tint: the animations fade the tint.
  auto& s = kit::Picture(o, art::Dim(1), {1, 1, 1, kDimOpacity});
  s.raycastTarget = true;
  return o;
}

Object& Ribbon(Object& parent, std::string name, const std::string& title, Vec2 pos) {
  Object& o = kit::Node(parent, std::move(name), pos);
  kit::Picture(o, art::Card({340, 100}, 50, kPink, kPinkDark, 10));
  kit::Picture(kit::Node(o, "SparkleL", {-200, 6}), art::StarBadge(26, kGold, kGoldDark));
  kit::Picture(kit::Node(o, "SparkleR", {200, 6}), art::StarBadge(26, kGold, kGoldDark));
  kit::Label(o, "Title", title, 60, {0, 4}, kWhite, true);
  return o;
}

Mesh VideoScreen() {
  Mesh m = shapes::RoundedRect({164, 112}, 20, kInk);
  m.Add(shapes::RoundedRect({138, 86}, 12, kSkyTop));
  m.Add(shapes::Polygon({{-18, -26}, {30, 0}, {-18, 26}}, kWhite));
  m.Add(shapes::Rect({40, 12}, kInk), {0, -62});
  m.Add(shapes::RoundedRect({90, 12}, 6, kInk), {0, -70});
  return m;
}

Mesh CoinPile(float r) {
  Mesh m;
  m.Add(art::Coin(r), {-r * 1.15f, -r * 0.2f});
  m.Add(art::Coin(r), {r * 1.15f, -r * 0.2f});
  m.Add(art::Coin(r * 1.15f), {0, r * 0.25f});
  return m;
}

Button& GreenButton(Object& parent, std::string name, Vec2 pos, Vec2 size) {
  Object& o = kit::Node(parent, std::move(name), pos, size);
  kit::Picture(o, art::PillButton(size, kGreen, kGreenDark));
  return kit::MakeButton(o);
}

AnimTrack Track(std::string path, P prop, std::vector<AnimKey> keys) {
  return {std::move(path), prop, std::move(keys)};
}

// The shop's states: "Start" holds the resting pose until "Int" picks an entrance (1 drop from
// the top, 2 pop, 3 slide in from the left); "Out" drops the window away and ends with DisShop.
void AnimateShop(Animator& a) {
  const std::string win = "ShopWindow", dim = "ShopBlocker";
  const std::string offer = "ShopWindow/ShopOffer/btnRewardCoin";
  AnimClip start{"Start", 0, false, "", {}, {}};
  start.tracks = {Track(win, P::PosX, {{0, 0}}), Track(win, P::PosY, {{0, kWindowY}}),
                  Track(win, P::Scale, {{0, 1}}), Track(dim, P::Opacity, {{0, kDimOpacity}}),
                  Track(offer, P::Scale, {{0, 1}})};
  const std::vector<AnimKey> fadeIn{{0, 0}, {0.25f, kDimOpacity}};

  AnimClip drop{"In1", 0.5f, false, "Idle", {}, {}};
  drop.tracks = {Track(win, P::PosY,
                       {{0, 1100}, {0.3f, kWindowY - 30}, {0.4f, kWindowY + 14}, {0.5f, kWindowY}}),
                 Track(dim, P::Opacity, fadeIn)};
  AnimClip pop{"In2", 0.42f, false, "Idle", {}, {}};
  pop.tracks = {Track(win, P::Scale, {{0, 0.2f}, {0.25f, 1.08f}, {0.35f, 0.97f}, {0.42f, 1}}),
                Track(dim, P::Opacity, fadeIn)};
  AnimClip slide{"In3", 0.45f, false, "Idle", {}, {}};
  slide.tracks = {Track(win, P::PosX, {{0, -800}, {0.3f, 28}, {0.45f, 0}}),
                  Track(dim, P::Opacity, fadeIn)};
  // The offer breathes gently to draw the eye while the shop is open.
  AnimClip idle{"Idle", 1.6f, true, "", {}, {}};
  idle.tracks = {Track(offer, P::Scale, {{0, 1}, {0.8f, 1.05f}, {1.6f, 1}})};
  constexpr float kOut = 0.32f;
  AnimClip out{"Out", kOut, false, "", {}, {{kOut, "DisShop"}}};
  out.tracks = {Track(win, P::PosY, {{0, kWindowY}, {0.08f, kWindowY + 40}, {kOut, -1100}}),
                Track(dim, P::Opacity, {{0, kDimOpacity}, {kOut, 0}})};

  a.clips = {start, drop, pop, slide, idle, out};
  for (int k = 1; k <= 3; ++k)
    a.transitions.push_back({"Start", "", "Int", k, "In" + std::to_string(k)});
  // Not from "Out" itself: a second close while leaving must not restart the exit.
  for (const char* from : {"Start", "In1", "In2", "In3", "Idle"})
    a.transitions.push_back({from, "Out", "", 0, "Out"});
  a.entry = "Start";
  a.unscaledTime = true;
}

void AnimateReceived(Animator& a) {
  AnimClip pop{"Pop", 0.34f, false, "Shine", {}, {}};
  pop.tracks = {Track("", P::Scale, {{0, 0.4f}, {0.18f, 1.08f}, {0.28f, 0.97f}, {0.34f, 1}})};
  AnimClip shine{"Shine", 1.6f, true, "", {}, {}};
  shine.tracks = {Track("ReciveGlow", P::Scale, {{0, 1}, {0.8f, 1.15f}, {1.6f, 1}})};
  a.clips = {pop, shine};
  a.entry = "Pop";
  a.unscaledTime = true;
}

void BuildShopPanel(Object& canvas, ManagerCanvas& front, ManagerShop& shop) {
  Object& panel = kit::Node(canvas, "objShopPanel", {}, kScreen);
  Blocker(panel, "ShopBlocker");
  Object& window = kit::Node(panel, "ShopWindow", {0, kWindowY});
  kit::Picture(window, art::Card({600, 690}, 48, kCream, kRim, 14));
  Ribbon(window, "ShopTitle", "Shop", {0, 340});

  Object& balance = kit::Node(window, "ShopCoins", {0, 222});
  kit::Picture(balance, shapes::RoundedRect({280, 80}, 40, Rgb(0x3b2f5c, 0.12f)));
  kit::Picture(kit::Node(balance, "CoinIcon", {-95, 0}), art::Coin(30));
  Text& coinText = kit::Label(balance, "ShopCoinText", "", 44, {20, 0}, kInk, true);
  panel.Add<ShopBalance>().text = &coinText;

  Object& offer = kit::Node(window, "ShopOffer", {0, -35});
  kit::Picture(offer, art::Card({520, 380}, 36, kWhite, Rgb(0xe6d6b8), 10));
  kit::Picture(kit::Node(offer, "VideoIcon", {0, 105}), VideoScreen());
  kit::Label(offer, "OfferTitle", "Watch a video", 40, {0, 4}, kInk, true);
  kit::Label(offer, "OfferSub", "and earn free coins", 28, {0, -40}, Rgb(0x3b2f5c, 0.65f));
  Button& reward = GreenButton(offer, "btnRewardCoin", {0, -120}, {300, 100});
  kit::Picture(kit::Node(reward.object(), "CoinIcon", {-62, 4}), art::Coin(28));
  shop.rewardLabel = &kit::Label(reward.object(), "RewardLabel", "+" + std::to_string(kRewardCoins),
                                 50, {28, 4}, kWhite, true);
  // Last child so it covers the whole face, rim included; it takes no taps itself.
  Object& blur = kit::Node(reward.object(), "blurRewardVideo");
  Mesh shade;
  shade.Add(shapes::RoundedRect({300, 110}, 50, kWhite), {0, -5});
  Sprite& blurSprite = kit::Picture(blur, std::move(shade), Rgb(0x1b1433, 0.55f));
  blurSprite.fillAmount = 0;  // ready until the first reward
  shop.btnRewardCoin = &reward;
  shop.blurRewardVideo = &blurSprite;

  shop.note = &kit::Label(window, "ShopNote", ShopNoteLine(ShopNote::Price), 28, {0, -280},
                          Rgb(0x3b2f5c, 0.6f));

  Object& close = kit::Node(window, "btnOutShop", {262, 318}, {96, 96});
  kit::Picture(close, art::RoundButton(42, kPink, kPinkDark, art::Icon::Close));
  front.btnOutShop = &kit::MakeButton(close);

  AnimateShop(panel.Add<Animator>());
  panel.Add<DecorativeMotion>();
  panel.Add<Shop>().close = [&front] { front.DisShop(); };
  panel.Add<SystemBack>(BackCode::CloseShop).home = &reward;
  front.objShopPanel = &panel;
  front.animShop = panel.Get<Animator>();
  panel.SetActive(false);
}

void BuildReceivedPanel(Object& canvas, ManagerShop& shop) {
  Object& panel = kit::Node(canvas, "objRecivePanel", {}, kScreen);
  Blocker(panel, "ReciveBlocker");
  // Opened over the shop, it covers the shop's window and header: one card, one header.
  Object& content = kit::Node(panel, "objNotAds", {0, kWindowY});
  kit::Picture(content, art::Card({620, 720}, 48, kCream, kRim, 14));
  Ribbon(content, "ReciveTitle", "Reward", {0, 340});
  kit::Picture(kit::Node(content, "ReciveGlow", {0, 140}),
               shapes::Circle({0, 0}, 85, Rgb(0xffe28a, 0.7f), 40));
  kit::Picture(kit::Node(content, "ReciveCoins", {0, 136}), CoinPile(36));
  shop.reciveTextNotAds = &kit::Label(content, "reciveTextNotAds", "", 44, {0, -10}, kInk, true);
  Button& ok = GreenButton(content, "btnOkRecive", {0, -150}, {240, 96});
  kit::Label(ok.object(), "OkLabel", "OK", 46, {0, 4}, kWhite, true);
  AnimateReceived(content.Add<Animator>());
  content.Add<DecorativeMotion>();
  panel.Add<SystemBack>(BackCode::CloseReward).home = &ok;
  shop.btnOkRecive = &ok;
  shop.objNotAds = &content;
  shop.objRecivePanel = &panel;
  panel.SetActive(false);
}

}  // namespace

void BuildShop(Object& canvas, ManagerCanvas& front, Engine& /*engine*/,
               const GameContent& /*content*/) {
  // On the canvas, which is always shown, so the cooldown runs on after the shop closes.
  auto& shop = canvas.Add<ManagerShop>();
  shop.payCoins = [&front](int32_t amount) { front.SetTextHintPlus(amount); };
  BuildShopPanel(canvas, front, shop);
  // After the shop panel, so it covers it: rewards are earned inside the shop.
  BuildReceivedPanel(canvas, shop);
}

}  // namespace sp

/*
 * Builds the SDK's overlay screens from code-made shapes and keeps track of the open ones. The
 * constructor makes one lasting canvas holding the banner strip and the notice strip, both hidden
 * at first. Each full-screen panel instead gets a canvas of its own when opened and is entered in
 * modals_, newest last, until Close takes it out and destroys it. Tick ends a notice whose time is
 * up, and HandleBackKey turns the back key into a click on the newest panel's dismiss button.
 */
#include "platform/sdk/overlays.h"

#include <algorithm>

namespace sp {

namespace {

const Color kInk = Rgb(0x2a2350);
const Color kGold = Rgb(0xffd23f);
const Color kMist = Rgb(0xc9cdf5);

Object& Node(Object& parent, std::string name, Vec2 pos, Vec2 rect = {}) {
  Object& o = parent.AddChild(std::move(name));
  o.localPosition = {pos.x, pos.y, 0};
  o.rectSize = rect;
  return o;
}

Sprite& Picture(Object& parent, std::string name, Vec2 pos, Mesh mesh) {
  return Node(parent, std::move(name), pos).Add<Sprite>(Share(std::move(mesh)));
}

Text& Label(Object& parent, std::string name, Vec2 pos, std::string text, float size, Color c,
            bool bold = false, TextAlign align = TextAlign::Center) {
  return Node(parent, std::move(name), pos).Add<Text>(std::move(text), size, c, align, bold);
}

// The small "Ad" mark every advert carries.
void AdBadge(Object& parent, Vec2 pos) {
  Object& badge = Node(parent, "adBadge", pos);
  badge.Add<Sprite>(Share(shapes::RoundedRect({64, 36}, 10, Rgb(0xffffff, 0.85f))));
  Label(badge, "adBadgeText", {}, "Ad", 24, kInk, true);
}

// A round "X" button.
Button& CloseButton(Object& parent, std::string name, Vec2 pos) {
  // The rect is 84 units square although the disc drawn in it is only 68 across.
  Object& o = Node(parent, std::move(name), pos, {84, 84});
  o.Add<Sprite>(Share(shapes::Circle({}, 34, Rgb(0x1a1a2e, 0.85f)))).raycastTarget = true;
  Label(o, "textClose", {}, "X", 40, Rgb(0xffffff), true);
  return o.Add<Button>();
}

void BuildBanner(Object& strip) {
  strip.Add<Sprite>(Share(shapes::Rect({kScreenWidth, kBannerStripHeight}, Rgb(0x23264a))));
  // Centred 2 units below the strip's top, so the 4-unit rule lies flush with that edge.
  Picture(strip, "bannerEdge", {0, kBannerStripHeight / 2 - 2},
          shapes::Rect({kScreenWidth, 4}, kGold));
  Picture(strip, "bannerIconBack", {-306, 0}, shapes::Circle({}, 40, Rgb(0x3b3f78)));
  Picture(strip, "bannerIcon", {-306, 0}, shapes::Star({}, 32, 14, kGold));
  Label(strip, "bannerTitle", {-250, 18}, "Starpaw", 38, Rgb(0xffffff), true, TextAlign::Left);
  Label(strip, "bannerTagline", {-250, -20}, "New puzzle packs inside", 24, kMist, false,
        TextAlign::Left);
  // No Button is added, so PLAY is only part of the picture.
  Object& play = Node(strip, "bannerPlay", {262, -6});
  // A radius of half the height, 28 of 56, makes the ends full semicircles; the notice and the
  // Skip button use the same proportion.
  play.Add<Sprite>(Share(shapes::RoundedRect({124, 56}, 28, Rgb(0x4cc38a))));
  Label(play, "bannerPlayText", {}, "PLAY", 28, Rgb(0xffffff), true);
  AdBadge(strip, {318, 20});
}

}  // namespace

// Turns a board id into a heading: "game-high_score" loses "game-", becomes "high score" and then
// "High score". Only the first dash ends a prefix, and an id with nothing after that dash keeps
// its prefix. Only a first letter from a to z is raised, so other text passes through unchanged.
std::string BoardTitle(std::string_view id) {
  // Drop the "<game>-" prefix when there are words after it.
  if (size_t dash = id.find('-'); dash != std::string_view::npos && dash + 1 < id.size())
    id.remove_prefix(dash + 1);
  std::string title(id);
  for (char& c : title)
    if (c == '-' || c == '_') c = ' ';
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return title;
}

OverlayLayer::OverlayLayer(Engine& engine) : engine_(engine) {
  Object& root = engine.world.CreateRoot("SdkCanvas");
  root.Add<Canvas>().sortingOrder = kSdkCanvasOrder;
  // banner_ and notice_ point into this tree for the layer's whole life, so it has to survive
  // scene changes.
  engine.scenes.DontDestroyOnLoad(root);
  // Positions are centres with y upwards, so half the height is subtracted to put the strip's top
  // edge at kBannerStripTop.
  Object& strip = Node(root, "bannerStrip", {0, kBannerStripTop - kBannerStripHeight / 2},
                       {kScreenWidth, kBannerStripHeight});
  BuildBanner(strip);
  strip.SetActive(false);
  banner_ = &strip;
  // Above the banner strip; it takes no pointer hits.
  Object& notice = Node(root, "noticeStrip", {0, -kScreenHeight / 2.0f + 170});
  notice.Add<Sprite>(Share(shapes::RoundedRect({660, 72}, 36, Rgb(0x1a1a2e, 0.9f))));
  Label(notice, "textNotice", {}, "", 30, Rgb(0xffffff), true);
  notice.SetActive(false);
  notice_ = &notice;
}

// There is a single notice: a second call replaces the text and restarts the full kNoticeSeconds.
// Real time is used, so a notice still runs out while game time is frozen.
void OverlayLayer::ShowNotice(const std::string& text) {
  // The name must match the label made in the constructor, as the lookup result is used directly.
  notice_->FindChild("textNotice")->Get<Text>()->text = text;
  notice_->SetActive(true);
  noticeUntil_ = engine_.world.time.realtimeSinceStartup + kNoticeSeconds;
}

void OverlayLayer::Tick() {
  if (notice_->ActiveSelf() && engine_.world.time.realtimeSinceStartup >= noticeUntil_)
    notice_->SetActive(false);
}

// Makes only the canvas and backdrop. The caller adds the controls and must push the Modal itself,
// since Close and the back key act only on panels in modals_.
Object& OverlayLayer::NewModal(const std::string& name, Color backdrop) {
  Object& root = engine_.world.CreateRoot(name);
  root.Add<Canvas>().sortingOrder = kSdkCanvasOrder;
  engine_.scenes.DontDestroyOnLoad(root);
  // The backdrop takes every pointer hit the panel's controls do not.
  Object& back = Node(root, "backdrop", {}, {kScreenWidth, kScreenHeight});
  back.Add<Sprite>(Share(shapes::Rect({kScreenWidth, kScreenHeight}, backdrop))).raycastTarget =
      true;
  return root;
}

OverlayLayer::Modal OverlayLayer::OpenInterstitial() {
  Object& root = NewModal("panelInterstitial", Rgb(0x0d1024, 0.94f));
  Object& card = Node(root, "adCard", {});
  card.Add<Sprite>(
      Share(shapes::RoundedRectGradient({600, 860}, 44, Rgb(0x6a5cff), Rgb(0x3aa0ff))));
  Picture(card, "adStar", {0, 190}, shapes::Star({}, 150, 64, kGold));
  Picture(card, "adSparkle1", {-200, 330}, shapes::Star({}, 30, 13, Rgb(0xffffff, 0.8f)));
  Picture(card, "adSparkle2", {205, 300}, shapes::Star({}, 24, 10, Rgb(0xffffff, 0.8f)));
  Picture(card, "adSparkle3", {175, 70}, shapes::Star({}, 18, 8, Rgb(0xffffff, 0.8f)));
  Label(card, "adTitle", {0, -40}, "Starpaw", 104, Rgb(0xffffff), true);
  Label(card, "adTagline", {0, -130}, "Four new puzzle packs", 38, Rgb(0xffffff));
  Label(card, "adTagline2", {0, -180}, "240 levels to master", 38, Rgb(0xffffff));
  Object& get = Node(card, "adGet", {0, -310});
  get.Add<Sprite>(Share(shapes::RoundedRect({360, 96}, 48, kGold)));
  Label(get, "adGetText", {}, "GET IT FREE", 40, kInk, true);
  AdBadge(card, {-250, 392});
  Modal m{&root, &CloseButton(card, "btnCloseAd", {254, 386})};
  // Captures the root pointer by value because m is a local; `this` is captured too, so the layer
  // must outlive the button.
  m.dismiss->AddListener([this, r = m.root] { Close(r); });
  modals_.push_back(m);
  return m;
}

// Unlike the other panels, this one gets no closing listener: the caller decides what Skip means
// and must call Close itself. `countdown` is pointed at an empty label for the caller to fill, and
// must not be used once the panel is destroyed.
OverlayLayer::Modal OverlayLayer::OpenVideo(Text*& countdown) {
  Object& root = NewModal("panelRewardedVideo", Rgb(0x05060f));
  Label(root, "videoTitle", {0, 420}, "Starpaw", 80, Rgb(0xffffff), true);
  Label(root, "videoTagline", {0, 350}, "Watch to the end for your coins", 32, kMist);
  Picture(root, "videoDial", {0, 60}, shapes::Circle({}, 150, Rgb(0x1c2050)));
  Picture(root, "videoRing", {0, 60}, shapes::Ring({}, 150, 166, Rgb(0xffffff, 0.35f), 64));
  countdown = &Label(root, "textVideoCountdown", {0, 60}, "", 200, kGold, true);
  Label(root, "videoSeconds", {0, -150}, "seconds", 30, kMist);
  AdBadge(root, {-310, 600});
  Object& skip = Node(root, "btnSkipVideo", {0, -420}, {260, 96});
  skip.Add<Sprite>(Share(shapes::RoundedRect({260, 96}, 48, Rgb(0xffffff, 0.15f)))).raycastTarget =
      true;
  Label(skip, "textSkip", {}, "Skip", 40, Rgb(0xffffff), true);
  Modal m{&root, &skip.Add<Button>()};
  modals_.push_back(m);
  return m;
}

// Shows the first nine rows in the order given, without sorting; further rows are dropped.
OverlayLayer::Modal OverlayLayer::OpenLeaderboard(
    const std::vector<std::pair<std::string, int64_t>>& rows) {
  Object& root = NewModal("panelLeaderboard", Rgb(0x0d1024, 0.85f));
  Object& card = Node(root, "boardCard", {});
  card.Add<Sprite>(
      Share(shapes::RoundedRectGradient({620, 900}, 40, Rgb(0xfffaf0), Rgb(0xf3e6c8))));
  // The stars flank the title, clear of the close button in the corner.
  Picture(card, "boardStarLeft", {-212, 370}, shapes::Star({}, 28, 12, kGold));
  Picture(card, "boardStarRight", {212, 370}, shapes::Star({}, 28, 12, kGold));
  Label(card, "boardTitle", {0, 370}, "Leaderboard", 46, kInk, true);
  constexpr size_t kRows = 9;
  if (rows.empty()) Label(card, "textNoScores", {0, 100}, "No scores yet", 36, Rgb(0x8a8270));
  for (size_t k = 0; k < std::min(rows.size(), kRows); ++k) {
    // Rows step down by 72 units: the first is at 260, the ninth at 260 - 8 * 72 = -316.
    float y = 260 - 72.0f * static_cast<float>(k);
    std::string n = std::to_string(k + 1);
    Label(card, "textBoard" + n, {-260, y}, BoardTitle(rows[k].first), 32, kInk, false,
          TextAlign::Left);
    Label(card, "textBest" + n, {260, y}, std::to_string(rows[k].second), 36, Rgb(0x6a5cff), true,
          TextAlign::Right);
    // Half the 72-unit step below the row, so the rule falls midway between neighbours.
    Picture(card, "boardRule" + n, {0, y - 36}, shapes::Rect({520, 2}, Rgb(0xd9cba8)));
  }
  // With the card's corner at (310, 450) and a disc radius of 34, this centre makes the disc just
  // touch the top and right edges.
  Modal m{&root, &CloseButton(card, "btnCloseLeaderboard", {276, 416})};
  m.dismiss->AddListener([this, r = m.root] { Close(r); });
  modals_.push_back(m);
  return m;
}

// A root that is not listed, such as one already closed, is ignored before the pointer is
// followed. The entry goes first so modals_ never holds a destroyed panel, and hiding it means its
// disappearance does not depend on when Destroy takes effect.
void OverlayLayer::Close(Object* root) {
  auto it =
      std::find_if(modals_.begin(), modals_.end(), [&](const Modal& m) { return m.root == root; });
  if (it == modals_.end()) return;
  modals_.erase(it);
  root->SetActive(false);
  engine_.world.Destroy(*root);
}

void OverlayLayer::HandleBackKey() {
  if (modals_.empty() || !engine_.input.KeyDown(Key::Back)) return;
  // Removed before the click so that code looking in keysDown later in the frame does not act on
  // the same press; one press dismisses one panel.
  std::erase(engine_.input.keysDown, Key::Back);
  // The click may run Close, which erases this very entry, so nothing may use it afterwards.
  modals_.back().dismiss->Click();
}

}  // namespace sp

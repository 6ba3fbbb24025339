// The "GamePlay" scene: the board in the world, every screen of the game under one canvas, and
// the controllers. Screens are built in drawing order: later ones cover earlier ones.
#include "audio/manager_music.h"
#include "audio/sound_log.h"
#include "board/info_point_move.h"
#include "board/manager_map.h"
#include "board/player_control.h"
#include "board/star_fly.h"
#include "board/swipe_count.h"
#include "frontend/back_key.h"
#include "frontend/daily_streak_label.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "frontend/progress_rules.h"
#include "hints/hint_display.h"
#include "hints/hint_rules.h"
#include "levels/board_mode.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/physics/trigger_area.h"
#include "platform/store/store.h"
#include "presentation/decorative_motion.h"
#include "presentation/display_settings.h"
#include "presentation/nudge.h"
#include "presentation/ui_character.h"
#include "scenes/art.h"
#include "scenes/board_art.h"
#include "scenes/board_framing.h"
#include "scenes/catgrid_scene.h"
#include "scenes/panels.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/services_scene.h"
#include "scenes/ui_art.h"
#include "services/reward_video_ads.h"
#include "shop/manager_shop.h"
#include "shop/shop_rules.h"

namespace sp {

namespace {

using namespace art::palette;
using art::Icon;
using P = AnimTrack::Prop;

// The world point the camera looks at: the middle of the board grid.

// With Clear cues on, a tile whose star was collected shows a paw print. On the level, whose
// children are its tiles: one pass a frame while it is shown, the switch read once.
class CollectedCues : public Component {
 public:
  // Each child of the level is looked at through two fixed child slots, its star and its collected
  // mark; a child lacking either one is skipped. The mark follows the star's own active flag, so
  // the cue needs no event from whatever collects the star, and a star shown again clears its mark
  // on the next pass.
  void Update() override {
    const bool cues = ClearCues(engine());
    for (int k = 0; k < object().ChildCount(); ++k) {
      Object* tile = object().Child(k);
      Object* star = tile->Child(kTileStar);
      Object* mark = tile->Child(art::tile_slot::kCollected);
      if (!star || !mark) continue;
      // ActiveSelf reads the star's own flag rather than its state in the hierarchy, so hiding a
      // parent does not make the star count as collected. With the cues off this is false for each
      // tile, which takes down marks already shown.
      const bool shown = cues && !star->ActiveSelf();
      // SetActive is called only on a change, not on each tile in each frame.
      if (mark->ActiveSelf() != shown) mark->SetActive(shown);
    }
  }
};

// BuildWorld hands this function itself to Manager as level_Control, so each call must build a
// fresh object, which the caller then owns.
std::unique_ptr<Object> LevelTemplate() {
  auto level = std::make_unique<Object>("Level");
  level->Add<Hint_Level>();
  level->Add<CollectedCues>();
  level->SetActive(false);  // shown once its tiles are in place
  return level;
}

// Used as Manager's obj_Point_Move factory. The tile gets the same Info_PointMove component that
// BuildWorld puts on the pet.
std::unique_ptr<Object> TileTemplate() {
  auto tile = art::MakeTile();
  tile->Add<Info_PointMove>();
  return tile;
}

std::unique_ptr<Object> ArrowTemplate() {
  auto arrow = art::MakeHintArrow();
  arrow->Add<Info_Arrow>();
  arrow->Add<DecorativeMotion>();
  // After the pulse's animator, which the hint display and the decoration find first.
  arrow->Add<Nudge>().flash = art::kArrowFlash;
  return arrow;
}

// A labelled pill button; returns its Button.
Button& Pill(Object& parent, const std::string& name, const std::string& label, Vec2 pos, Vec2 size,
             Color face, Color rim, float textSize = 44) {
  // The node joins parent's tree, so the Button returned lives as long as that tree and callers
  // may keep its address.
  Object& o = kit::Node(parent, name, pos, size);
  kit::Picture(o, art::PillButton(size, face, rim));
  // The caption's node is called name + "Label" and sits under the pill. BuildStartScreen finds
  // the Daily caption by that name, so changing the suffix breaks that lookup. The 3 units upward
  // are also the resting height given there in titleY.
  kit::Label(o, name + "Label", label, textSize, {0, 3}, kWhite, true);
  return kit::MakeButton(o);
}

Button& Round(Object& parent, const std::string& name, Icon icon, Vec2 pos, float r, Color face,
              Color rim) {
  // r is a radius, so the node measures twice that each way: r = 42 gives 84 by 84.
  Object& o = kit::Node(parent, name, pos, {2 * r, 2 * r});
  kit::Picture(o, art::RoundButton(r, face, rim, icon));
  return kit::MakeButton(o);
}

// The caption of a button that leaves the level: the word for where the mode in play leaves to
// ("Levels", the daily level's "Home").
class LeaveLabel : public Component {
 public:
  Text* text = nullptr;
  void Update() override {
    const PlaySession* session = PlaySession::Instance;
    if (!text || !session || !session->InPlay()) return;
    if (text->text != session->Mode().leaveLabel) text->text = session->Mode().leaveLabel;
  }
};

// Gives `button` (a Pill) the caption of where the level is left to.
void CaptionLeave(Button& button) {
  Object& o = button.object();
  if (Object* caption = o.FindChild(o.name + "Label"))
    o.Add<LeaveLabel>().text = caption->Get<Text>();
}

// A dialog card over a dim layer that takes every tap behind it.
Object& Dialog(Object& parent, const std::string& name, Vec2 cardSize, BackCode backCode) {
  // The root spans the whole 720 by 1280 canvas and the card is its first child, named name +
  // "Card". PopIn, the animation paths and the panel builders all reach the card by that name, and
  // BuildRatingPrompt counts on its being child 0.
  Object& root = kit::Node(parent, name, {0, 0}, {720, 1280});
  kit::Picture(root, art::Dim(0.55f)).raycastTarget = true;
  if (backCode != BackCode::None) root.Add<SystemBack>(backCode);
  Object& card = kit::Node(root, name + "Card", {0, 20});
  kit::Picture(card, art::Card(cardSize, 48, kCream, Rgb(0xd9b98a), 14));
  root.SetActive(false);
  return root;
}

// Shown dialogs pop in.
void PopIn(Object& dialog) {
  // Needs a root made by Dialog, because the scale track finds its target as the dialog's name +
  // "Card". Only the card and its children grow, from 0.6 past full size to 1.06 at 0.16 s and
  // back to 1 at 0.25 s; the dim layer and whatever hangs directly on the root keep their size.
  auto& a = dialog.Add<Animator>();
  AnimClip pop{"pop", 0.25f, false, "", {}, {}};
  pop.tracks.push_back({dialog.name + "Card", P::Scale, {{0, 0.6f}, {0.16f, 1.06f}, {0.25f, 1}}});
  a.clips.push_back(pop);
  a.entry = "pop";
  // Runs on unscaled time, so that a dialog's pop does not depend on the speed of game time.
  a.unscaledTime = true;
  dialog.Add<DecorativeMotion>();
}

void BuildWorld(std::vector<std::unique_ptr<Object>>& roots, const GameContent& content) {
  auto camera = std::make_unique<Object>("Main Camera");
  camera->localPosition = art::kBoardCentre;
  camera->Add<Camera>().background = kSkyTop;
  roots.push_back(std::move(camera));

  auto levels = std::make_unique<Object>("transParrentLevel");
  Object* levelsPtr = levels.get();
  roots.push_back(std::move(levels));
  auto transBtn = std::make_unique<Object>("transBtn");
  Object* transBtnPtr = transBtn.get();
  roots.push_back(std::move(transBtn));

  auto pool = std::make_unique<Object>("trans_Star_Fly");
  const auto& sf = content.settings.starFly;
  for (int k = 0; k < sf.poolSize; ++k) {
    auto entry = art::MakeStarFly();
    auto& fly = entry->Add<Star_Fly>();
    fly.timeDelay = sf.timeDelay;
    fly.speed_Fly = sf.speed_Fly;
    fly.speed_Rotate = sf.speed_Rotate;
    fly.value_Minus_Anpha = sf.value_Minus_Anpha;
    fly.spr_Star = entry->Child(0)->Get<Sprite>();
    Object* centre = entry->Child(1);
    fly.trans_Center = centre;
    fly.tras_R = centre->FindChild("tras_R");
    fly.tras_R_U = centre->FindChild("tras_R_U");
    fly.tras_L = centre->FindChild("tras_L");
    fly.tras_L_U = centre->FindChild("tras_L_U");
    fly.tras_Target = centre->FindChild("tras_Target");
    entry->name = "StarFly" + std::to_string(k);
    pool->AddChild(std::move(entry));
  }
  Object* poolPtr = pool.get();
  roots.push_back(std::move(pool));

  auto pet = art::MakePet();
  for (int look = 0; look < 3; ++look)
    if (Animator* rig = art::LookAnimator(*pet, look)) rig->object().Add<DecorativeMotion>();
  pet->Add<Info_PointMove>();
  auto& area = pet->Add<TriggerArea>();
  area.radius = art::kStarContactRadius;
  area.body = true;
  auto& player = pet->Add<Player_Control>();
  player.info_PointMove = pet->Get<Info_PointMove>();
  player.speed_MoveLast = content.settings.playerControl.speed_MoveLast;
  player.anim_Hamster = art::LookAnimator(*pet, 0);
  player.anim_Cun = art::LookAnimator(*pet, 1);
  player.anim_Tho = art::LookAnimator(*pet, 2);
  pet->Child(0)->SetActive(false);  // shown when a level is built
  roots.push_back(std::move(pet));

  auto board = std::make_unique<Object>("Board");
  auto& map = board->Add<Manager_Map>();
  map.trans_Star_Fly = poolPtr;
  auto& manager = board->Add<Manager>();
  manager.transParrentLevel = levelsPtr;
  manager.transBtn = transBtnPtr;
  manager.level_Control = LevelTemplate;
  manager.obj_Point_Move = TileTemplate;
  auto& session = board->Add<PlaySession>();
  session.pack = &content.pack.data;
  manager.levelFaults = content.pack.levelFaults;
  roots.push_back(std::move(board));
}

void BuildStartScreen(Object& canvas, ManagerCanvas& front, Engine& engine,
                      const GameContent& content) {
  Object& start = kit::Node(canvas, "objStart");
  start.Add<SystemBack>(BackCode::OpenLeave);
  front.objStart = &start;
  kit::Picture(kit::Node(start, "TitleStar", {150, 460}), art::StarBadge(46, kGold, kGoldDark));
  kit::Label(start, "Title", "Starpaw", 130, {0, 390}, kInk, true);
  kit::Label(start, "Tagline", "slide the pet, collect every star", 34, {0, 310},
             Rgb(0x3b2f5c, 0.75f));
  Object& stage = kit::Node(start, "Characters", {0, 90});
  kit::Picture(kit::Node(stage, "Stage", {0, -90}),
               shapes::Ellipse({0, 0}, {300, 46}, Rgb(0x5fb8e8, 0.45f)));
  BuildMenuCharacters(stage, front.objLevel, engine, content);
  front.btnPlayNow =
      &Pill(start, "btnPlayNow", "Play", {0, -120}, {400, 120}, kGreen, kGreenDark, 58);
  front.btnMenu =
      &Pill(start, "btnMenu", "Levels", {0, -250}, {330, 96}, Rgb(0x8a6fd4), Rgb(0x6a4fb4));
  Button& packs =
      Pill(start, "btnPacks", "Packs", {0, -360}, {330, 96}, Rgb(0xff9f43), Rgb(0xd97a1f));
  ManagerCanvas* f = &front;
  packs.AddListener([f] { f->MenuGame(); });
  front.btnDaily =
      &Pill(start, "btnDaily", "Daily", {0, -470}, {330, 96}, Rgb(0x3aa9d9), Rgb(0x2a86b0));
  {
    // The streak under the pill's title, which rises to make room while there is one.
    Object& daily = front.btnDaily->object();
    auto& streak = daily.Add<DailyStreakLabel>();
    streak.text = &kit::Label(daily, "textDailyStreak", "", 24, {0, -28}, kWhite, true);
    streak.title = daily.FindChild("btnDailyLabel");
    streak.titleY = {3, 14};
  }
  front.btnEnbPauseStartGame = &Round(start, "btnEnbPauseStartGame", Icon::Gear, {-290, 575}, 42,
                                      Rgb(0x8a6fd4), Rgb(0x6a4fb4));
  front.btnShop =
      &Round(start, "btnShop", Icon::Bag, {-190, 575}, 42, Rgb(0xff9f43), Rgb(0xd97a1f));
  // Captions say what the two round buttons open.
  kit::Label(start, "SettingsCaption", "Settings", 24, {-290, 512}, kInk, true);
  kit::Label(start, "ShopCaption", "Shop", 24, {-190, 512}, kInk, true);
  Button& quit =
      Round(start, "btnLeave", Icon::Close, {300, 480}, 32, Rgb(0xff7aa2), Rgb(0xd9577f));
  quit.AddListener([f] { f->OpenLeave(); });
  start.Get<SystemBack>()->home = front.btnPlayNow;
}

void BuildGamePlayScreen(Object& canvas, ManagerCanvas& front, Manager_Canvas& hint,
                         const GameContent& content) {
  Object& gamePlay = kit::Node(canvas, "objGamePlay");
  gamePlay.Add<CheckCameraSize>();
  gamePlay.Add<SystemBack>(BackCode::Pause);
  front.objGamePlay = &gamePlay;
  // Between the reload button and the coin counter, a gap on each side.
  // The level's name, and under it in the slide mode the swipes made.
  Object& title = kit::Node(gamePlay, "LevelTitle", {-35, 575});
  kit::Picture(title, art::Card({230, 92}, 40, Rgb(0xffffff, 0.9f), Rgb(0x3b2f5c, 0.25f), 5));
  front.namelevelGamePlaytext =
      &kit::Label(title, "namelevelGamePlaytext", "", 38, {0, 0}, kInk, true);
  Object& countCard = kit::Node(title, "SwipeCard", {0, -24});
  auto& counter = title.Add<SwipeCount>();
  counter.card = &countCard;
  counter.title = &front.namelevelGamePlaytext->object();
  counter.text = &kit::Label(countCard, "textSwipes", "", 24, {0, 0}, Rgb(0x3b2f5c, 0.75f), true);
  front.btnEnbPauseGamePlay = &Round(gamePlay, "btnEnbPauseGamePlay", Icon::Pause, {-300, 575}, 40,
                                     Rgb(0x8a6fd4), Rgb(0x6a4fb4));
  front.btnReload =
      &Round(gamePlay, "btnReload", Icon::Reload, {-205, 575}, 40, Rgb(0x5fb8e8), Rgb(0x3f98c8));
  // Undo, at the foot of the screen across from the hint button: the top bar has no room left.
  front.btnUndo =
      &Round(gamePlay, "btnUndo", Icon::Undo, {-270, -470}, 48, Rgb(0x5fb8e8), Rgb(0x3f98c8));
  front.btnUndo->object().Add<UndoKey>();
  {
    ManagerCanvas* f = &front;
    front.btnUndo->AddListener([f] { f->BtnUndo(); });
    front.btnUndo->AddListener([] {
      if (ManagerMusic::Instance) ManagerMusic::Instance->ButtonSound();
    });
  }

  // The notice that the stars left can no longer all be collected, over the hint strip's place
  // (with a hint on, the path never leads there): under the play area, whose every tile the
  // camera keeps above its bottom, and over the foot row's Undo and hint buttons.
  const Vec2 stuckSize{660, 160};
  Object& stuck = kit::Node(gamePlay, "StuckNotice", {0, PlayArea{}.bottom - stuckSize.y / 2 - 4});
  Object& stuckCard = kit::Node(stuck, "objStuck");
  kit::Picture(stuckCard, art::Card(stuckSize, 40, kCream, Rgb(0xd9b98a), 8));
  kit::Label(stuckCard, "textStuck", "No way to collect every star from here", 27, {0, 40}, kInk,
             true);
  {
    ManagerCanvas* f = &front;
    Pill(stuckCard, "btnStuckUndo", "Undo", {-130, -28}, {220, 80}, Rgb(0x5fb8e8), Rgb(0x3f98c8),
         36)
        .AddListener([f] { f->BtnUndo(); });
    Pill(stuckCard, "btnStuckRestart", "Restart", {130, -28}, {220, 80}, kGreen, kGreenDark, 36)
        .AddListener([f] { f->BtnReload(); });
  }
  stuck.Add<StuckNotice>().card = &stuckCard;
  stuckCard.SetActive(false);

  // The hint button and its price.
  Object& hintButton = kit::Node(gamePlay, "btn_Hint", {250, -470}, {170, 96});
  kit::Picture(hintButton, art::PillButton({170, 96}, kGold, kGoldDark));
  kit::Picture(kit::Node(hintButton, "HintIcon", {-45, 4}), art::IconMesh(Icon::Bulb, 60, kWhite));
  kit::Picture(kit::Node(hintButton, "HintCoin", {22, 4}), art::Coin(16));
  kit::Label(hintButton, "HintPrice", std::to_string(kHintPrice), 34, {58, 4}, kInk, true);
  hint.btn_Hint = &kit::MakeButton(hintButton);

  Object& panel = kit::Node(gamePlay, "panel_Hint", {0, -330}, {720, 150});
  kit::Picture(panel, art::Card({700, 140}, 40, Rgb(0x3b2f5c, 0.45f), Rgb(0x000000, 0.15f), 6));
  Object& strip = kit::Node(panel, "trans_Hint", {kStripStart, -6});
  hint.trans_Hint = &strip;
  hint.panel_Hint = &panel;
  hint.obj_Arrow = ArrowTemplate;
  hint.speed_Move_Lerp_Hint = content.settings.hints.speed_Move_Lerp_Hint;
  panel.SetActive(false);

  // The level-1 tutorial: one pointing hand per swipe of level 1's path.
  Object& tutorial = kit::Node(gamePlay, "obj_Tutorial");
  const auto& hints = content.pack.data.list_Design_Hint;
  if (!hints.empty()) {
    const auto& path = hints[0].list;
    for (size_t k = 0; k + 1 < path.size() && k < size_t(kTutorialSteps); ++k) {
      Cell from{path[k].i, path[k].j}, to{path[k + 1].i, path[k + 1].j};
      auto step = art::MakeTutorialStep(StepDir(from, to));
      step->Add<DecorativeMotion>().reducedClips = {art::StillTutorialStep(StepDir(from, to))};
      step->name = "TutorialStep" + std::to_string(k);
      step->localPosition = {0, -300, 0};
      step->SetActive(false);
      tutorial.AddChild(std::move(step));
    }
  }
  // Two lines at the top of the play area, clear of the top bar and of the foot row's buttons
  // (a teaching level's board is small and sits at the centre).
  Object& tutorialText = kit::Node(tutorial, "TutorialText", {0, PlayArea{}.top - 40});
  kit::Label(tutorialText, "TutorialLine1", "Swipe to slide", 36, {0, 0}, kInk, true);
  kit::Label(tutorialText, "TutorialLine2", "and collect the stars!", 36, {0, -44}, kInk, true);
  tutorial.SetActive(false);
  front.obj_Tutorial = &tutorial;
  gamePlay.SetActive(false);
}

// Hangs directly on the canvas instead of on one screen. It is built after the start, level select
// and play screens and so draws over them, and before the dialogs, whose dim layers then cover it.
void BuildCoinCounter(Object& canvas, ManagerCanvas& front) {
  Object& coins = kit::Node(canvas, "objCoin", {220, 575});
  kit::Picture(coins, art::Card({220, 66}, 33, Rgb(0x3b2f5c, 0.6f), Rgb(0x000000, 0.2f), 4));
  kit::Picture(kit::Node(coins, "CoinIcon", {-80, 0}), art::Coin(28));
  front.textHint = &kit::Label(coins, "textHint", "", 38, {5, 0}, kWhite, true);
  front.btnPlusShop = &Round(coins, "btnPlusShop", Icon::Plus, {85, 0}, 24, kGreen, kGreenDark);
}

void BuildBanner(Object& canvas, ManagerCanvas& front) {
  // The Animator and Perfect sit on the root, while the clip scales and turns only the Banner
  // child. Both pictures, Perfect and Go, are children of Banner and so share one animation.
  Object& root = kit::Node(canvas, "objGoPerfect", {0, 120});
  root.Add<Perfect>();
  Object& banner = kit::Node(root, "Banner");
  Object& perfect = kit::Node(banner, "PerfectArt");
  kit::Picture(perfect, art::Card({460, 150}, 60, Rgb(0xff7aa2), Rgb(0xd9577f), 12));
  kit::Label(perfect, "PerfectText", "Perfect!", 80, {0, 6}, kWhite, true);
  kit::Picture(kit::Node(perfect, "PerfectStarL", {-250, 40}),
               art::StarBadge(40, kGold, kGoldDark));
  kit::Picture(kit::Node(perfect, "PerfectStarR", {250, 40}), art::StarBadge(40, kGold, kGoldDark));
  Object& go = kit::Node(banner, "GoArt");
  kit::Picture(go, art::Card({300, 150}, 60, kGreen, kGreenDark, 12));
  kit::Label(go, "GoText", "Go!", 90, {0, 6}, kWhite, true);
  auto& a = root.Add<Animator>();
  AnimClip fly{"fly", 1.3f, false, "", {}, {}};
  // The banner grows from nothing to 1.15 at 0.22 s, settles at 1 by 0.32 s, holds until 1.05 s
  // and shrinks to nothing at 1.3 s. The Hide event comes at that last moment, when there is
  // nothing left to see vanish.
  fly.tracks.push_back(
      {"Banner", P::Scale, {{0, 0}, {0.22f, 1.15f}, {0.32f, 1}, {1.05f, 1}, {1.3f, 0}}});
  fly.tracks.push_back({"Banner", P::Rotation, {{0, -8}, {0.32f, 0}}});
  fly.events = {{0.1f, "GoSound"}, {1.25f, "SetKey"}, {1.3f, "Hide"}};
  // With reduced motion the banner fades in and out where it stands, on the same times.
  AnimClip fade = fly;
  // Scale and rotation are held at their resting values, because the moving clip leaves the banner
  // at scale 0 and a fade alone would then show nothing.
  fade.tracks = {{"Banner", P::Scale, {{0, 1}}}, {"Banner", P::Rotation, {{0, 0}}}};
  for (const char* picture :
       {"Banner/PerfectArt", "Banner/PerfectArt/PerfectText", "Banner/PerfectArt/PerfectStarL",
        "Banner/PerfectArt/PerfectStarR", "Banner/GoArt", "Banner/GoArt/GoText"}) {
    // The moving clip holds opacity at 1 since the fade ends at 0: if reduced motion is turned off
    // after a fade, the pictures would otherwise stay invisible. A picture added to the banner
    // needs its path in this list to take part in either clip.
    fly.tracks.push_back({picture, P::Opacity, {{0, 1}}});
    fade.tracks.push_back({picture, P::Opacity, {{0, 0}, {0.22f, 1}, {1.05f, 1}, {1.3f, 0}}});
  }
  a.clips.push_back(fly);
  a.entry = "fly";
  root.Add<DecorativeMotion>().reducedClips = {std::move(fade)};
  front.objGoPerfect = &root;
  root.SetActive(false);
}

// The win card's gift meter row: the meter shows while a main-pack gift lies ahead; without it
// (a star-pack win, or after the last gift level) the row's space closes, the card ending
// higher. The front end shows and hides the row's parent for the gift opening.
class WinPanelLayout : public Component {
 public:
  // The height of the gift row. It sets both how far the items below rise and how much shorter the
  // compact card is, so the two stay in step.
  static constexpr float kMeterRow = 130;
  Object* meter = nullptr;
  Object* streak = nullptr;  // the daily puzzle's streak, in the meter's place
  Sprite* card = nullptr;
  // Both card shapes are made once by BuildWinPanel, and Update only switches between them.
  MeshRef full, compact;
  // Runs parallel to belowY: entry k of one belongs to entry k of the other, so both must be
  // filled together.
  std::vector<Object*> below;  // moved up by the row when it closes
  std::vector<float> belowY;

  // Laid out as the panel opens, from the mode of the level won and the progress it raised.
  void OnEnable() override {
    const PlaySession* session = PlaySession::Instance;
    const bool ahead = session && session->Mode().giftMeter && engine().store &&
                       GiftAhead(engine().store->Read(kMainPackProgressKey));
    const bool daily = session && session->Mode().keepsStreak;
    if (meter && meter->ActiveSelf() != ahead) meter->SetActive(ahead);
    if (streak && streak->ActiveSelf() != daily) streak->SetActive(daily);
    const bool open = ahead || daily;
    if (card) card->mesh = open ? full : compact;
    for (size_t k = 0; k < below.size(); ++k)
      below[k]->localPosition.y = belowY[k] + (open ? 0 : kMeterRow);
  }
};

void BuildWinPanel(Object& canvas, ManagerCanvas& front) {
  ManagerCanvas* f = &front;
  const Vec2 cardSize{600, 760};
  Object& win = Dialog(canvas, "objWin", cardSize, BackCode::Next);
  PopIn(win);
  Object& card = *win.FindChild("objWinCard");
  kit::Picture(kit::Node(card, "WinStar", {0, 300}), art::StarBadge(100, kGold, kGoldDark));
  kit::Label(card, "WinTitle", "Level complete!", 60, {0, 170}, kInk, true);
  // The gift meter, or the blur over Next while a gift is open.
  Object& row = kit::Node(card, "objGiftTextNotOpen", {0, 70});
  Object& meter = kit::Node(row, "GiftMeter");
  kit::Picture(kit::Node(meter, "GiftIcon", {-150, 0}), art::GiftBox(60));
  kit::Label(meter, "GiftMeterLabel", "next gift", 30, {30, 22}, Rgb(0x3b2f5c, 0.7f));
  front.textPercentGift = &kit::Label(meter, "textPercentGift", "0%", 44, {30, -20}, kPink, true);
  front.objGiftTextNotOpen = &row;
  Object& streak = kit::Node(row, "DailyStreak");
  kit::Picture(kit::Node(streak, "StreakStar", {-215, 0}), art::StarBadge(30, kGold, kGoldDark));
  streak.Add<DailyStreakLabel>().text =
      &kit::Label(streak, "textStreakWin", "", 42, {20, 0}, kPink, true);
  // Next in the middle, the level select and a replay beside it.
  Button& next = Pill(card, "btnNext", "Next", {0, -90}, {200, 110}, kGreen, kGreenDark, 52);
  next.AddListener([f] { f->NextLevel(); });
  win.Get<SystemBack>()->home = &next;
  Button& levels = Pill(card, "btnWinLevels", "Levels", {-200, -90}, {160, 96}, Rgb(0x8a6fd4),
                        Rgb(0x6a4fb4), 34);
  levels.AddListener([f] { f->LevelsFromWin(); });
  CaptionLeave(levels);
  Button& replay =
      Pill(card, "btnReplay", "Replay", {200, -90}, {160, 96}, Rgb(0x5fb8e8), Rgb(0x3f98c8), 34);
  replay.AddListener([f] { f->ReplayFromWin(); });
  for (Button* b : {&next, &levels, &replay})
    b->AddListener([] {
      if (ManagerMusic::Instance) ManagerMusic::Instance->ButtonSound();
    });
  Object& blur = kit::Node(card, "blurNext", {0, -90}, {360, 130});
  kit::Picture(blur, shapes::RoundedRect({350, 120}, 56, Rgb(0x1b1433, 0.55f))).raycastTarget =
      true;
  kit::Picture(kit::Node(blur, "BlurIcon"), art::GiftBox(56));
  blur.SetActive(false);
  front.blurNext = &blur;
  front.textSwipesWin =
      &kit::Label(card, "textSwipesWin", "", 32, {0, -172}, Rgb(0x3b2f5c, 0.8f), true);
  Button& share =
      Round(card, "btnShare", Icon::Share, {-160, -250}, 44, Rgb(0x5fb8e8), Rgb(0x3f98c8));
  share.AddListener([f] { f->BtnShareFacebook(); });
  Button& rate = Round(card, "btnRate", Icon::Heart, {0, -250}, 44, kPink, Rgb(0xd9577f));
  rate.AddListener([f] { f->BtnRating(); });
  Button& board =
      Round(card, "btnLeaderBroad", Icon::Trophy, {160, -250}, 44, Rgb(0xff9f43), Rgb(0xd97a1f));
  board.AddListener([f] { f->BtnLeaderBroad(); });
  front.objWin = &win;

  auto& layout = win.Add<WinPanelLayout>();
  layout.meter = &meter;
  layout.streak = &streak;
  layout.card = card.Get<Sprite>();
  layout.full = layout.card->mesh;
  Mesh compact;
  compact.Add(art::Card({cardSize.x, cardSize.y - WinPanelLayout::kMeterRow}, 48, kCream,
                        Rgb(0xd9b98a), 14),
              {0, WinPanelLayout::kMeterRow / 2});
  layout.compact = Share(std::move(compact));
  for (Object* o :
       {&next.object(), &levels.object(), &replay.object(), &blur, &front.textSwipesWin->object(),
        &share.object(), &rate.object(), &board.object()}) {
    layout.below.push_back(o);
    layout.belowY.push_back(o->localPosition.y);
  }
}

void BuildGiftPanel(Object& canvas, ManagerCanvas& front) {
  // Larger than the win card and its star, which it opens over: none of the win panel shows
  // around it.
  Object& gift = Dialog(canvas, "objGiftOpen", {640, 860}, BackCode::CloseGift);
  gift.Add<GiftOpen>();
  Object& card = *gift.FindChild("objGiftOpenCard");
  kit::Label(card, "GiftTitle", "A gift for you!", 54, {0, 300}, kInk, true);
  Object& box = kit::Node(card, "GiftBox", {0, 60});
  kit::Picture(box, art::GiftBox(200));
  Object& coins = kit::Node(card, "GiftCoins", {0, 80});
  kit::Picture(coins, art::Coin(60));
  kit::Label(coins, "GiftAmount", "+" + std::to_string(kGiftCoins), 56, {0, -90}, kGoldDark, true);
  coins.SetActive(false);
  front.btnOkGift =
      &Pill(card, "btnOkGift", "Collect", {0, -290}, {300, 100}, kGreen, kGreenDark, 46);
  gift.Get<SystemBack>()->home = front.btnOkGift;
  auto& a = gift.Add<Animator>();
  AnimClip open{"open", 1.6f, false, "", {}, {}};
  open.tracks.push_back({"objGiftOpenCard/GiftBox",
                         P::Rotation,
                         {{0, 0}, {0.15f, -10}, {0.3f, 10}, {0.45f, -10}, {0.6f, 10}, {0.75f, 0}}});
  open.tracks.push_back({"objGiftOpenCard/GiftBox", P::Scale, {{0, 1}, {0.75f, 1.1f}, {0.85f, 0}}});
  open.tracks.push_back({"objGiftOpenCard/GiftCoins", P::Shown, {{0, 0}, {0.8f, 1}}});
  open.tracks.push_back(
      {"objGiftOpenCard/GiftCoins", P::Scale, {{0.8f, 0.2f}, {1.05f, 1.2f}, {1.2f, 1}}});
  open.tracks.push_back({"objGiftOpenCard/GiftBox", P::Shown, {{0, 1}}});
  open.events = {{0.8f, "SoundOpen"}, {1.6f, "GiftReviced"}};
  // With reduced motion the box stands still and gives way to the coins at the same moment.
  AnimClip still = open;
  still.tracks = {{"objGiftOpenCard/GiftBox", P::Rotation, {{0, 0}}},
                  {"objGiftOpenCard/GiftBox", P::Scale, {{0, 1}}},
                  {"objGiftOpenCard/GiftBox", P::Shown, {{0, 1}, {0.8f, 0}}},
                  {"objGiftOpenCard/GiftCoins", P::Shown, {{0, 0}, {0.8f, 1}}},
                  {"objGiftOpenCard/GiftCoins", P::Scale, {{0, 1}}}};
  a.clips.push_back(open);
  a.entry = "open";
  gift.Add<DecorativeMotion>().reducedClips = {std::move(still)};
  front.objGiftOpen = &gift;
}

void BuildRatingPrompt(Object& canvas, ManagerCanvas& front) {
  ManagerCanvas* f = &front;
  Object& rate = Dialog(canvas, "objRatting", {620, 560}, BackCode::RateLater);
  PopIn(rate);
  // Children 6 and 7 are the two forms: mid-game and all levels completed.
  Object& card = *rate.FindChild("objRattingCard");
  kit::Picture(kit::Node(card, "RateHeart", {0, 190}), art::IconMesh(Icon::Heart, 130, kPink));
  kit::Label(rate, "RateTitle", "Enjoying Starpaw?", 50, {0, 120}, kInk, true);
  Pill(rate, "btnLaterRatting", "Later", {-130, -150}, {220, 96}, Rgb(0xb0a6c8), Rgb(0x8f85a8), 40)
      .AddListener([f] { f->LaterRatting(); });
  Button& rateNow =
      Pill(rate, "btnOkRatting", "Rate", {130, -150}, {220, 96}, kGreen, kGreenDark, 40);
  rateNow.AddListener([f] { f->OkRattingPanel(); });
  rate.Get<SystemBack>()->home = &rateNow;
  Object& stars = kit::Node(rate, "RateStars", {0, 20});
  for (int k = 0; k < 5; ++k)
    kit::Picture(kit::Node(stars, "RateStar" + std::to_string(k), {-120.0f + 60 * k, 0}),
                 art::StarBadge(24, kGold, kGoldDark));
  kit::Node(rate, "RateGlow");
  Object& midGame = kit::Node(rate, "RateMidGame");
  kit::Label(midGame, "RateMidText", "Tell us with a rating, it helps a lot!", 30, {0, -50},
             Rgb(0x3b2f5c, 0.8f));
  Object& allDone = kit::Node(rate, "RateAllDone");
  kit::Label(allDone, "RateAllText", "You finished all 80 levels!", 34, {0, -50},
             Rgb(0x3b2f5c, 0.8f), true);
  front.objRatting = &rate;
}

// The pause panel's two forms share one card: the start screen's settings hold two more rows, so
// while they show the card is taller and the shared close button and sound switches move up.
class PauseLayout : public Component {
 public:
  struct Placed {
    Object* object;
    float pausedY, settingsY;
  };
  // Its own active flag chooses the form. While it is inactive the paused layout applies, also
  // when neither form is shown.
  Object* settings = nullptr;  // objPauseStartGame
  Sprite* card = nullptr;
  MeshRef paused, tall;
  std::vector<Placed> placed;

  // Writes the mesh and the heights outright in each frame, so a height set elsewhere on one of
  // the placed objects lasts only until the next Update.
  void Update() override {
    const bool s = settings && settings->ActiveSelf();
    if (card) card->mesh = s ? tall : paused;
    for (const Placed& p : placed) p.object->localPosition.y = s ? p.settingsY : p.pausedY;
  }
};

// A switch's two looks: off, grey with the knob on the left and "Off"; on, green with the knob
// on the right and "On". Child 0 (`name`Off) shows while off, child 1 (`name`On) while on.
void SwitchLooks(Object& indicator, const std::string& name) {
  const Vec2 track{140, 64};
  // The off look is built first so that it becomes child 0; reversing the order would make each
  // switch show the opposite state.
  for (bool on : {false, true}) {
    Object& look = kit::Node(indicator, name + (on ? "On" : "Off"));
    Mesh m = shapes::RoundedRect(track + Vec2{6, 6}, 35, on ? kGreenDark : Rgb(0x8f85a8));
    m.Add(shapes::RoundedRect(track, 32, on ? kGreen : Rgb(0xb0a6c8)));
    // The knob's centre is 38 from the middle and its radius 26, so it reaches 64 of the track's
    // half width of 70. The gap of 6 equals the one above and below it, 32 - 26.
    const Vec2 knob{on ? 38.0f : -38.0f, 0};
    m.Add(shapes::Circle(knob + Vec2{0, -3}, 27, Rgb(0x3b2f5c, 0.25f)));
    m.Add(shapes::Circle(knob, 26, kWhite));
    kit::Picture(look, std::move(m));
    kit::Label(look, name + (on ? "OnText" : "OffText"), on ? "On" : "Off", 28,
               {on ? -30.0f : 30.0f, 2}, kWhite, true);
  }
}

void BuildPause(Object& canvas, ManagerCanvas& front) {
  Object& pause = Dialog(canvas, "objPause", {520, 640}, BackCode::Resume);
  PopIn(pause);
  Object& card = *pause.FindChild("objPauseCard");
  // One panel, two uses: paused in a level, or the start screen's settings; each use has its
  // own title and its own text on the shared close button.
  Object& closer = kit::Node(card, "btnDisPause", {0, 110}, {320, 100});
  kit::Picture(closer, art::PillButton({320, 100}, kGreen, kGreenDark));
  front.btnDisPause = &kit::MakeButton(closer);
  pause.Get<SystemBack>()->home = front.btnDisPause;
  Object& fromGame = kit::Node(card, "objPauseGamePlay");
  kit::Label(fromGame, "PauseTitle", "Paused", 60, {0, 230}, kInk, true);
  kit::Label(fromGame, "ResumeLabel", "Resume", 46, {0, 113}, kWhite, true);
  front.btnBackMenuFromGamePlay = &Pill(fromGame, "btnBackMenuFromGamePlay", "Levels", {0, -10},
                                        {320, 100}, Rgb(0x8a6fd4), Rgb(0x6a4fb4), 44);
  CaptionLeave(*front.btnBackMenuFromGamePlay);
  Object& fromStart = kit::Node(card, "objPauseStartGame");
  constexpr float kCloseY = 205, kSoundY = -5;
  kit::Label(fromStart, "SettingsTitle", "Settings", 60, {0, 300}, kInk, true);
  kit::Label(fromStart, "CloseLabel", "Close", 46, {0, kCloseY + 3}, kWhite, true);
  kit::Label(fromStart, "SoundText", "Music and sounds", 36, {0, 95}, Rgb(0x3b2f5c, 0.7f), true);
  // The display switches: a row each, its name and what it does on the left, the switch on
  // the right.
  struct Row {
    const char* name;  // the setting's store key; the button is "btn" + name
    const char* label;
    const char* says;
    DisplaySwitch::Setting setting;
    float y;
  };
  for (const Row& r : {Row{"ReducedMotion", "Reduced motion", "pets, banners and glows keep still",
                           DisplaySwitch::Setting::ReducedMotion, -135},
                       Row{"ClearCues", "Clear cues", "patterns and marks, not colour alone",
                           DisplaySwitch::Setting::ClearCues, -265}}) {
    const std::string name = r.name;
    kit::Label(fromStart, "text" + name, r.label, 32, {-240, r.y + 20}, kInk, true,
               TextAlign::Left);
    kit::Label(fromStart, "text" + name + "Says", r.says, 22, {-240, r.y - 26}, Rgb(0x3b2f5c, 0.7f),
               false, TextAlign::Left);
    Object& b = kit::Node(fromStart, "btn" + name, {190, r.y + 20}, {150, 72});
    Object& indicator = kit::Node(b, name + "State");
    SwitchLooks(indicator, name);
    kit::MakeButton(b).AddListener([] {
      if (ManagerMusic::Instance) ManagerMusic::Instance->ButtonSound();
    });
    auto& sw = b.Add<DisplaySwitch>();
    sw.setting = r.setting;
    sw.indicator = &indicator;
  }
  front.objPauseGamePlay = &fromGame;
  front.objPauseStartGame = &fromStart;
  fromGame.SetActive(false);
  fromStart.SetActive(false);

  // The music and effects switches; each indicator shows child 0 while off, child 1 while on.
  auto toggle = [&card](const std::string& name, const std::string& indicator, Icon icon,
                        Vec2 pos) -> Object& {
    Object& b = kit::Node(card, name, pos, {110, 110});
    Object& ind = kit::Node(b, indicator);
    Object& off = kit::Node(ind, indicator + "Off");
    kit::Picture(off, art::RoundButton(50, Rgb(0xb0a6c8), Rgb(0x8f85a8), icon));
    kit::Picture(kit::Node(off, "Slash"), art::Slash(80, kWhite));
    Object& on = kit::Node(ind, indicator + "On");
    kit::Picture(on, art::RoundButton(50, Rgb(0xff9f43), Rgb(0xd97a1f), icon));
    kit::MakeButton(b);
    return b;
  };
  Object& musicSwitch = toggle("btnMusicGamePlay", "transMusic", Icon::MusicNote, {-80, -160});
  Object& soundSwitch = toggle("btnSoundGamePlay", "transSound", Icon::Speaker, {80, -160});
  front.objPause = &pause;

  auto& layout = pause.Add<PauseLayout>();
  layout.settings = &fromStart;
  layout.card = card.Get<Sprite>();
  layout.paused = layout.card->mesh;
  Mesh tall;
  tall.Add(art::Card({560, 760}, 48, kCream, Rgb(0xd9b98a), 14), {0, -20});
  layout.tall = Share(std::move(tall));
  layout.placed = {
      {&closer, 110, kCloseY}, {&musicSwitch, -160, kSoundY}, {&soundSwitch, -160, kSoundY}};
}

void BuildLeave(Object& canvas, ManagerCanvas& front) {
  ManagerCanvas* f = &front;
  Object& leave = Dialog(canvas, "objLeave", {580, 420}, BackCode::StayInGame);
  PopIn(leave);
  kit::Label(leave, "LeaveTitle", "Leave the game?", 50, {0, 100}, kInk, true);
  Button& stay = Pill(leave, "btnStay", "Stay", {-120, -60}, {210, 96}, kGreen, kGreenDark, 40);
  stay.AddListener([f] { f->Close_Stay_Leave(); });
  leave.Get<SystemBack>()->home = &stay;
  Pill(leave, "btnQuit", "Quit", {120, -60}, {210, 96}, kPink, Rgb(0xd9577f), 40).AddListener([f] {
    f->QuitLeave();
  });
  front.objLeave = &leave;
}

// Built after all the screens and dialogs so that it covers them. It starts hidden, and its clip
// plays from clear to opaque and back within half a second.
void BuildFade(Object& canvas, ManagerCanvas& front) {
  Object& fade = kit::Node(canvas, "panelFade", {0, 0}, {720, 1280});
  Sprite& s = kit::Picture(fade, shapes::Rect({720, 1280}, Rgb(0x2a1f4d)));
  s.raycastTarget = true;  // nothing is pressed while the screen changes
  s.color.a = 0;
  front.panelEffect = &fade.Add<PanelEffect>();
  auto& a = fade.Add<Animator>();
  AnimClip clip{"fade", 0.5f, false, "", {}, {}};
  // The panel is fully opaque from 0.22 to 0.28 s and SetKey comes at 0.25 s, inside that span, so
  // a screen change made on it is hidden. Moving the event or the keys on their own could expose
  // the switch; DisObj comes when the panel is clear again.
  clip.tracks.push_back({"", P::Opacity, {{0, 0}, {0.22f, 1}, {0.28f, 1}, {0.5f, 0}}});
  clip.events = {{0.25f, "SetKey"}, {0.5f, "DisObj"}};
  a.clips.push_back(clip);
  a.entry = "fade";
  a.unscaledTime = true;
  front.panelFade = &fade;
  fade.SetActive(false);
}

}  // namespace

std::vector<std::unique_ptr<Object>> BuildGamePlayScene(Engine& engine,
                                                        const GameContent& content) {
  std::vector<std::unique_ptr<Object>> roots;
  BuildWorld(roots, content);

  auto backdrop = std::make_unique<Object>("Backdrop");
  backdrop->Add<Canvas>().sortingOrder = -1;
  kit::Picture(kit::Node(*backdrop, "Background"),
               art::Background({720, 1280}, kSkyTop, kSkyBottom));
  kit::Picture(kit::Node(*backdrop, "Clouds", {0, 250}), art::Clouds(640, 600, 11));
  roots.push_back(std::move(backdrop));

  auto canvas = std::make_unique<Object>("Canvas");
  canvas->Add<Canvas>();
  // The audio controller comes first: its first frame creates the switches that the front
  // end's first screen change reads.
  auto& music = canvas->Add<ManagerMusic>();
  CreateMusicPlayers(music, *engine.mixer, content.clips);
  music.soundLog = engine.Service<SoundLog>();
  canvas->Add<ManagerBack>();
  auto& front = canvas->Add<ManagerCanvas>();
  front.dControl = content.dControl;
  front.vesion = content.settings.managerCanvas.vesion;
  front.startLevel = content.startLevel;
  auto& hint = canvas->Add<Manager_Canvas>();
  // The play session reaches the screens over the board through what they implement for it.
  for (auto& root : roots)
    if (auto* session = root->Get<PlaySession>()) {
      session->screen = &front;
      session->strip = &hint;
    }
  // A refused swipe shakes the arrow the hint asks to follow.
  for (auto& root : roots)
    if (auto* pet = root->Get<Player_Control>())
      pet->refused = [&hint] {
        const auto k = static_cast<size_t>(hint.ArrowsFollowed());
        if (k < hint.List_Hint.size()) AnswerRefused(hint.List_Hint[k]);
      };
  BuildServices(*canvas, engine, content);

  // The start screen stays shown under the pack menu and the level select, so it comes first.
  BuildStartScreen(*canvas, front, engine, content);
  BuildLevelSelect(*canvas, front, engine, content);
  if (auto* characters = front.objStart->FindDescendant("MenuCharacters"))
    if (auto* ui = characters->Get<UI_Character>()) ui->panel_Level = front.objLevel;
  BuildGamePlayScreen(*canvas, front, hint, content);
  BuildCatGrid(*front.objGamePlay, roots, content);
  BuildCoinCounter(*canvas, front);
  BuildBanner(*canvas, front);
  BuildWinPanel(*canvas, front);
  BuildGiftPanel(*canvas, front);
  BuildRatingPrompt(*canvas, front);
  BuildPause(*canvas, front);
  // The switches live on the pause panel.
  if (Object* pauseCard = front.objPause->FindChild("objPauseCard")) {
    music.btnMusicGamePlay = pauseCard->FindChild("btnMusicGamePlay")->Get<Button>();
    music.btnSoundGamePlay = pauseCard->FindChild("btnSoundGamePlay")->Get<Button>();
    music.transMusic = pauseCard->FindChild("btnMusicGamePlay")->Child(0);
    music.transSound = pauseCard->FindChild("btnSoundGamePlay")->Child(0);
  }
  BuildShop(*canvas, front, engine, content);
  if (auto* shop = canvas->Get<ManagerShop>()) {
    shop->time_Delay_Video = content.settings.shop.time_Delay_Video;
    shop->requestVideo = [] {
      if (RewardVideoAds::Instance) RewardVideoAds::Instance->ShowRewardVideo();
    };
  }
  BuildLeave(*canvas, front);
  BuildFade(*canvas, front);
  BuildDeveloperAids(*canvas, engine, content);

  ManagerCanvas* frontPtr = &front;
  music.gamePlayShown = [frontPtr] {
    return frontPtr->objGamePlay && frontPtr->objGamePlay->ActiveInHierarchy();
  };
  roots.push_back(std::move(canvas));
  auto framing = std::make_unique<Object>("BoardFraming");
  framing->Add<BoardFraming>().restPosition = art::kBoardCentre;
  roots.push_back(std::move(framing));
  return roots;
}

}  // namespace sp

// The level select as the game builds it: button looks from progress, numbering, presses and the
// pack star texts, driven through the front-end controller over an in-memory store.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frontend/back_key.h"
#include "frontend/level_select_components.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "frontend/scroll_snap_rect.h"
#include "levels/play_session.h"
#include "platform/ui/ui_system.h"
#include "scenes/panels.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60;
const std::vector<int> kGiftBadgeLevels = {6, 14, 22, 30, 38, 46, 54, 62, 70, 78};

class LevelSelect : public testing::Test, public test::SceneHarness {
 protected:
  // Builds the scene over a store holding `prefs` and runs the controller's first frame.
  void Build(const std::map<std::string, int32_t>& prefs) {
    for (auto& [k, v] : prefs) store.Write(k, v);
    auto root = std::make_unique<Object>("Canvas");
    root->Add<Canvas>();
    front = &root->Add<ManagerCanvas>();
    root->Add<PlaySession>();
    Object& fade = root->AddChild("panelFade");
    front->panelFade = &fade;
    front->panelEffect = &fade.Add<PanelEffect>();
    fade.SetActive(false);
    BuildLevelSelect(*root, *front, engine, content);
    engine.world.AddRoot(std::move(root));
    engine.Frame(kFrame, {});
  }

  // Shows the frame with one pack panel and runs a frame, so its scroller has laid out the pages.
  void ShowLevelSelect(bool shown = true, Object* pack = nullptr) {
    front->objLevel->SetActive(shown);
    (pack ? pack : front->objLevel8)->SetActive(shown);
    engine.Frame(kFrame, {});
  }

  Object& LevelButton(int level) { return *front->LevelN8.at(level - 1); }
  bool Shown(int level, int slot) { return LevelButton(level).Child(slot)->ActiveInHierarchy(); }
  bool BadgeShown(int level) {
    return LevelButton(level)
        .Child(level_slot::kLock)
        ->Child(level_slot::kGiftBadge)
        ->ActiveInHierarchy();
  }

  GameContent content;
  ManagerCanvas* front = nullptr;
};

TEST_F(LevelSelect, EightyButtonsOfSixPartsInLevelOrder) {
  Build({});
  ASSERT_EQ(front->LevelN8.size(), 80u);
  EXPECT_EQ(front->Level, front->LevelN8);
  for (int level = 1; level <= 80; ++level) {
    Object& b = LevelButton(level);
    EXPECT_EQ(b.name, "Level" + std::to_string(level));
    ASSERT_EQ(b.ChildCount(), 6) << b.name;
    EXPECT_FALSE(b.Child(level_slot::kCrown)->ActiveSelf()) << b.name;  // no level won at par
    ASSERT_NE(b.Child(level_slot::kNumber)->Get<Text>(), nullptr) << b.name;
    ASSERT_NE(b.Child(level_slot::kLevelText)->Get<Text>(), nullptr) << b.name;
    EXPECT_EQ(b.Child(level_slot::kLevelText)->Get<Text>()->text, std::to_string(level));
    EXPECT_NE(b.Get<LevelBtn>(), nullptr) << b.name;
  }
  for (auto [level, label] :
       std::vector<std::pair<int, std::string>>{{1, "01"}, {9, "09"}, {10, "10"}, {80, "80"}})
    EXPECT_EQ(LevelButton(level).Child(level_slot::kNumber)->Get<Text>()->text, label) << level;

  // The 60-level packs: the same buttons, three pages each, each starting its cat-grid level.
  for (int pack = 1; pack <= 4; ++pack) {
    const std::string prefix = "Pack" + std::to_string(pack) + "Level";
    for (int level = 1; level <= 60; ++level) {
      Object* b = engine.world.Find(prefix + std::to_string(level));
      ASSERT_NE(b, nullptr) << prefix << level;
      EXPECT_EQ(b->ChildCount(), 6) << b->name;
      EXPECT_NE(b->Get<Button>(), nullptr) << b->name;
    }
    EXPECT_EQ(engine.world.Find(prefix + "61"), nullptr);
  }
  EXPECT_EQ(front->objMenu->Get<SystemBack>()->indexType, 3);
  EXPECT_EQ(front->objLevel->Get<SystemBack>()->indexType, 4);
}

struct LookCase {
  int32_t progress;
  int next;  // level with the next-level marker, 0 = none
  std::vector<int> badges;
};

// The looks for each progress are LevelButtonLook's (progress_rules_test); these rows check that
// the level select shows them on its buttons, badges inside the lock overlay.
class LevelSelectLooks : public LevelSelect, public testing::WithParamInterface<LookCase> {};

TEST_P(LevelSelectLooks, FollowProgress) {
  const LookCase& c = GetParam();
  Build({{"LevelN8", c.progress}});
  ShowLevelSelect();
  for (int level = 1; level <= 80; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    bool done = level <= c.progress;
    EXPECT_EQ(Shown(level, level_slot::kDone), done);
    EXPECT_EQ(Shown(level, level_slot::kNext), level == c.next);
    EXPECT_EQ(Shown(level, level_slot::kLock), !done && level != c.next);
    EXPECT_EQ(BadgeShown(level), std::ranges::count(c.badges, level) == 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelSelectLooks,
                         testing::Values(LookCase{0, 1, kGiftBadgeLevels}, LookCase{80, 0, {}}),
                         [](const auto& info) {
                           return "LevelN8_" + std::to_string(info.param.progress);
                         });

TEST_F(LevelSelect, ReopeningShowsNewProgress) {
  Build({{"LevelN8", 5}});
  ShowLevelSelect();
  ShowLevelSelect(false);
  store.Write("LevelN8", 6);
  ShowLevelSelect();
  EXPECT_TRUE(Shown(6, level_slot::kDone));
  EXPECT_FALSE(Shown(6, level_slot::kNext));  // the old next level shows only its completed look
  EXPECT_TRUE(Shown(7, level_slot::kNext));
  EXPECT_FALSE(Shown(7, level_slot::kLock));
}

TEST_F(LevelSelect, LockedLevelRemembersTheChoiceOnly) {
  Build({{"LevelN8", 10}});
  ShowLevelSelect();
  LevelButton(30).Get<Button>()->Click();  // on a later page
  EXPECT_EQ(PlaySession::Instance->chosen.number, 30);
  EXPECT_EQ(front->panelEffect->indexDir, 0);
  EXPECT_FALSE(front->panelFade->ActiveSelf());

  Tap(LevelButton(11));
  EXPECT_EQ(PlaySession::Instance->chosen.number, 11);
  EXPECT_EQ(front->panelEffect->indexDir, 5);
  EXPECT_TRUE(front->panelFade->ActiveSelf());
}

TEST_F(LevelSelect, CompletedLevelsCanBeReplayed) {
  Build({{"LevelN8", 40}});
  ShowLevelSelect();
  LevelButton(3).Get<Button>()->Click();
  EXPECT_EQ(PlaySession::Instance->chosen.number, 3);
  EXPECT_EQ(front->panelEffect->indexDir, 5);
}

// Each pack's scroller reads its own progress key and opens on the page of the next level.
TEST_F(LevelSelect, PacksOpenOnThePageOfTheNextLevel) {
  LogCapture log(engine.log);
  Build({{"LevelN8", 25}, {"LevelN3", 45}});
  struct Case {
    Object* pack;
    const char* view;
    int page;
  };
  for (Case c : {Case{front->objLevel8, "ScrollView8", 1}, Case{front->objLevel3, "ScrollView3", 2},
                 Case{front->objLevel1, "ScrollView1", 0}}) {
    SCOPED_TRACE(c.view);
    ShowLevelSelect(true, c.pack);
    Object* view = c.pack->FindChild(c.view);
    ASSERT_NE(view, nullptr);
    auto* scroller = view->Get<ScrollSnapBase>();
    ASSERT_NE(scroller, nullptr);
    Object* content = view->Get<ScrollRect>()->content;
    EXPECT_NEAR(content->Child(c.page)->WorldPosition().x, 0, 1e-3);
    Object* icons = scroller->pageSelectionIcons;
    ASSERT_EQ(icons->ChildCount(), content->ChildCount());
    for (int p = 0; p < icons->ChildCount(); ++p)
      EXPECT_EQ(icons->Child(p)->Get<Sprite>()->mesh,
                p == c.page ? scroller->selectedPage : scroller->unselectedPage);
    ShowLevelSelect(false, c.pack);
  }
  EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
}

TEST_F(LevelSelect, TextThatIsNoLevelIsRejectedWithALine) {
  Build({{"LevelN8", 80}});
  ShowLevelSelect();
  LogCapture log(engine.log);
  for (const char* text : {"", "abc", "0", "81", "-3", "12x", "99999999999"}) {
    front->LoadLevel(std::string(text));
    EXPECT_EQ(PlaySession::Instance->chosen.number, 0) << text;
    EXPECT_FALSE(front->panelFade->ActiveSelf()) << text;
  }
  ASSERT_EQ(log.lines.size(), 7u);
  EXPECT_EQ(log.lines[1].text, "level button: \"abc\" is not a level of the main pack (1..80)");
}

TEST_F(LevelSelect, PackStarTexts) {
  Build({{"LevelN1", 60}});
  front->objMenu->SetActive(true);
  EXPECT_EQ(front->textStarMenu1->text, "60/60");
  for (Text* t : {front->textStarMenu2, front->textStarMenu3, front->textStarMenu4})
    EXPECT_EQ(t->text, "0/60");
  EXPECT_EQ(front->amoutStar->text, "60");
  EXPECT_EQ(front->indexAmountStar, 60);

  // The pack texts follow the store each time the level select opens.
  store.Write("LevelN3", 12);
  ShowLevelSelect();
  EXPECT_EQ(front->textStarMenu3->text, "12/60");
}

}  // namespace
}  // namespace sp

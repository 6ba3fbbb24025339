// The menu characters and the developer aids as the scenes build them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/anim/animator.h"
#include "platform/render/graphic.h"
#include "presentation/fps.h"
#include "presentation/screenshot.h"
#include "presentation/star_fx.h"
#include "presentation/ui_character.h"
#include "scenes/panels.h"

namespace sp {
namespace {

// A canvas with a start screen and a hidden level select, as the main scene has them.
struct Screens {
  Engine engine;
  GameContent content;
  Object* canvas = nullptr;
  Object* start = nullptr;
  Object* level = nullptr;
  Screens() {
    canvas = &engine.world.CreateRoot("Canvas");
    canvas->Add<Canvas>();
    start = &canvas->AddChild("objStart");
    level = &canvas->AddChild("objLevel");
    level->SetActive(false);
  }
};

TEST(PresentationScene, ThreeMenuCharactersStandSideBySideWired) {
  Screens s;
  BuildMenuCharacters(*s.start, s.level, s.engine, s.content);
  Object* group = s.start->FindChild("MenuCharacters");
  ASSERT_NE(group, nullptr);
  auto* ui = group->Get<UI_Character>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->panel_Level, s.level);
  EXPECT_TRUE(ui->is_Time);  // enabled as the group joined the shown start screen

  const char* names[3] = {"MenuHamster", "MenuCun", "MenuTho"};
  Animator* anims[3] = {ui->anim_Hamter, ui->anim_Cun, ui->anim_Tho};
  std::set<Animator*> distinct;
  float lastX = -1e9f;
  for (int k = 0; k < 3; ++k) {
    Object* look = group->FindChild(names[k]);
    ASSERT_NE(look, nullptr) << names[k];
    EXPECT_TRUE(look->ActiveInHierarchy()) << names[k];
    ASSERT_NE(anims[k], nullptr) << names[k];
    EXPECT_EQ(&anims[k]->object(), look->Child(0)) << names[k];  // the look's rig
    distinct.insert(anims[k]);
    ScreenPoint p = ToScreen(s.engine.world, *look);
    EXPECT_TRUE(p.ui);
    EXPECT_GT(p.unitsToPixels, 100) << names[k];  // UI-sized, not world-sized
    EXPECT_GT(p.p.x, lastX + 100) << names[k];
    lastX = p.p.x;
  }
  EXPECT_EQ(distinct.size(), 3u);
}

TEST(PresentationScene, DeveloperAidsOnlyWhenAsked) {
  {
    Screens s;
    BuildDeveloperAids(*s.canvas, s.engine, s.content);
    EXPECT_EQ(s.canvas->FindChild("DevAids"), nullptr);
  }
  Screens s;
  s.content.devAids = true;
  BuildDeveloperAids(*s.canvas, s.engine, s.content);
  Object* aids = s.canvas->FindChild("DevAids");
  ASSERT_NE(aids, nullptr);
  EXPECT_NE(aids->Get<Cmh>(), nullptr);
  Object* readout = aids->FindChild("FPS");
  ASSERT_NE(readout, nullptr);
  ASSERT_NE(readout->Get<FPS>(), nullptr);
  EXPECT_EQ(readout->Get<FPS>()->SHOW, readout->Get<Text>());

  // Every effect the selector can make is tagged for removal, and star effects carry their
  // controller with its star hidden until shown.
  auto* vfx = aids->FindDescendant("StarFxSelector")->Get<vfxController>();
  ASSERT_NE(vfx, nullptr);
  for (auto& list : vfx->listStarFx) {
    ASSERT_FALSE(list.empty());
    for (auto& t : list) {
      auto fx = t();
      EXPECT_EQ(fx->tag, "Effects") << fx->name;
      auto* c = fx->Get<starFxController>();
      ASSERT_NE(c, nullptr) << fx->name;
      ASSERT_FALSE(c->starFX.empty());
      EXPECT_FALSE(c->starFX[0]->ActiveSelf());
    }
  }
  ASSERT_EQ(vfx->listBgFx.size(), 3u);
  EXPECT_FALSE(vfx->listBgFx[0]);  // background 0 is none
  for (size_t k = 1; k < vfx->listBgFx.size(); ++k) EXPECT_EQ(vfx->listBgFx[k]()->tag, "Effects");
}

}  // namespace
}  // namespace sp

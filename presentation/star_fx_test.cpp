/*
 * Checks that the selector replaces the effect on screen with the chosen background and star
 * effects, and that a star effect shows its first star when enabled. Effect builds small tagged
 * templates, and Selector puts them in a running engine next to an older effect. The tests then
 * set fields or call the Changed methods, and read the result from the selector's children and
 * from the static myStarFxController, which points at the last controller created.
 */
#include "presentation/star_fx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sp {
namespace {

// An effect named `name`, tagged "Effects"; star effects carry a starFxController whose first
// star starts hidden.
Template Effect(std::string name, bool star) {
  return [name, star] {
    auto o = std::make_unique<Object>(name);
    o->tag = "Effects";
    if (star) {
      Object& first = o->AddChild("Star");
      first.SetActive(false);
      o->Add<starFxController>().starFX = {&first, &o->AddChild("Spare")};
    }
    return o;
  };
}

// The selector with two effects in every star list and background effects 1 and 2, after its
// first frame; an effect from before ("Old", its controller's ea at -7) is on screen.
struct Selector {
  // The engine comes first because the log capture is built from its log, and members are
  // constructed in the order of declaration.
  Engine engine;
  LogCapture log{engine.log};
  vfxController* vfx = nullptr;
  Object* old = nullptr;

  Selector() {
    auto root = std::make_unique<Object>("Selector");
    vfx = &root->Add<vfxController>();
    for (int list = 0; list < vfxController::kStarImages; ++list)
      for (int n = 0; n < 2; ++n)
        vfx->listStarFx[list].push_back(
            Effect("Star" + std::to_string(list + 1) + "_" + std::to_string(n), true));
    vfx->listBgFx = {Template{}, Effect("Bg1", false), Effect("Bg2", false)};
    engine.world.AddRoot(std::move(root));
    engine.Frame(1 / 60.f, {});
    // Made after the first frame, so Old's controller is the latest one created. Its ea of -7 is a
    // marker: if it is still there after PlayStarFX, no new star effect was made.
    old = &engine.world.Instantiate(Effect("Old", true), nullptr);
    starFxController::myStarFxController->ea = -7;
  }
  std::vector<std::string> Made() const {
    std::vector<std::string> out;
    for (int k = 0; k < vfx->object().ChildCount(); ++k) {
      Object* c = vfx->object().Child(k);
      // A destroyed object stays a child until the engine runs a frame, so without this test
      // replaced effects would be listed too.
      if (!c->DestroyPending()) out.push_back(c->name);
    }
    return out;
  }
};

TEST(StarFx, FirstFrameSetsTheDefaultsAndMakesNothing) {
  Selector s;
  EXPECT_EQ(s.vfx->currentStarImage, 0);
  EXPECT_EQ(s.vfx->currentStarFx, 0);
  EXPECT_EQ(s.vfx->currentLevel, 3);
  EXPECT_EQ(s.vfx->currentBgFx, 1);
  EXPECT_TRUE(s.Made().empty());
}

TEST(StarFx, PlayStarFXReplacesTheEffectOnScreen) {
  struct Case {
    int starImage, starFx, bgFx;
    std::vector<std::string> made;
    int ea;  // of the last controller created
    int warnings;
  };
  // Lists hold two effects, so star effect 7 is out of range and logs one warning, as do
  // backgrounds 9 and -1. A star image outside 0..4 makes no star effect but logs nothing. The
  // background is listed first because it is made first.
  const Case cases[] = {
      {0, 0, 1, {"Bg1", "Star1_0"}, 3, 0},
      {0, 1, 0, {"Star1_1"}, 3, 0},  // background 0: none
      {4, 1, 2, {"Bg2", "Star5_1"}, 3, 0},
      {5, 0, 1, {"Bg1"}, -7, 0},  // no star image 5: ea stays
      {-1, 0, 0, {}, -7, 0},
      {2, 7, 2, {"Bg2"}, -7, 1},  // no such effect in list 3
      {1, 0, 9, {"Star2_0"}, 3, 1},
      {1, 0, -1, {"Star2_0"}, 3, 1},
  };
  for (const Case& c : cases) {
    Selector s;
    s.vfx->currentStarImage = c.starImage;
    s.vfx->currentStarFx = c.starFx;
    s.vfx->currentBgFx = c.bgFx;
    s.vfx->PlayStarFX();
    std::string at = "case " + std::to_string(c.starImage) + "/" + std::to_string(c.starFx) + "/" +
                     std::to_string(c.bgFx);
    EXPECT_EQ(s.vfx->DesStarFxObjs, std::vector<Object*>{s.old}) << at;
    EXPECT_TRUE(s.old->DestroyPending()) << at;
    EXPECT_EQ(s.Made(), c.made) << at;
    EXPECT_EQ(starFxController::myStarFxController->ea, c.ea) << at;
    EXPECT_EQ(static_cast<int>(s.log.lines.size()), c.warnings) << at;
    // Destruction is pending until a frame has run; after that Old can no longer be found.
    s.engine.Frame(1 / 60.f, {});
    EXPECT_EQ(s.engine.world.Find("Old"), nullptr) << at;
  }
}

TEST(StarFx, ChangedOperationsSetTheirFieldAndPlay) {
  Selector s;
  s.vfx->ChangedBgFx(0);
  EXPECT_EQ(s.Made(), (std::vector<std::string>{"Star1_0"}));
  s.vfx->ChangedStarImage(2);
  EXPECT_EQ(s.Made(), (std::vector<std::string>{"Star3_0"}));
  s.vfx->ChangedStarFX(1);
  EXPECT_EQ(s.Made(), (std::vector<std::string>{"Star3_1"}));
  s.vfx->ChangedLevel(8);
  EXPECT_EQ(s.Made(), (std::vector<std::string>{"Star3_1"}));
  EXPECT_EQ(starFxController::myStarFxController->ea, 8);
  EXPECT_EQ(s.vfx->currentStarImage, 2);
  EXPECT_EQ(s.vfx->currentStarFx, 1);
  EXPECT_EQ(s.vfx->currentLevel, 8);
  EXPECT_EQ(s.vfx->currentBgFx, 0);
}

TEST(StarFx, AStarEffectShowsItsFirstStarEachTimeItIsEnabled) {
  Selector s;
  s.vfx->ChangedBgFx(0);
  Object* effect = s.vfx->object().Child(s.vfx->object().ChildCount() - 1);
  auto* fx = effect->Get<starFxController>();
  EXPECT_EQ(starFxController::myStarFxController, fx);
  EXPECT_TRUE(fx->starFX[0]->ActiveSelf());
  // Hiding the star by hand proves that the second enable shows it, and not the first.
  fx->starFX[0]->SetActive(false);
  effect->SetActive(false);
  effect->SetActive(true);
  EXPECT_TRUE(fx->starFX[0]->ActiveSelf());
}

}  // namespace
}  // namespace sp

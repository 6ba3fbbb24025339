// The board, the pet and the star burst over a small board of plain tiles.
#include <gtest/gtest.h>

#include <set>

#include "board/board_fixture.h"
#include "levels/pack_loader.h"

namespace sp {
namespace {

using test::BoardFixture;
constexpr float k60 = 1 / 60.f;

TEST(Board, CreateLevelPlacesThePetOnTileZeroWithItsStarCollected) {
  BoardFixture f;
  int n = f.AddLevel({{5, 3}, {5, 4}, {5, 5}, {6, 5}});
  f.Frame(k60);
  f.manager->LoadLevel(n);
  EXPECT_EQ(f.map->TransBtnArray.size(), 4u);
  EXPECT_EQ(f.PetCell(), (Cell{5, 3}));
  EXPECT_FALSE(f.StarShown({5, 3}));
  EXPECT_TRUE(f.StarShown({6, 5}));
  // InputMath holds 1 for a tile, so its sum is the number of tiles, with the pet's own cell
  // included.
  int ones = 0;
  for (auto& row : f.map->InputMath.v)
    for (int v : row) ones += v;
  EXPECT_EQ(ones, 4);
  EXPECT_EQ(f.map->ObjAt(5, 3), f.map->TransBtnArray[0]);  // the tile replaced the pet there
  EXPECT_TRUE(f.pet->isCanMove);
}

// Every slide of a level collects exactly the stars of the tiles it crosses, at 10 and 240 fps.
TEST(Board, StarsCollectedAreTheTilesCrossedAtAnyFrameRate) {
  // The paths are relative, so the test has to run from the directory that contains content/.
  for (const char* file : {"content/levels/test.json", "content/levels/main.json"}) {
    std::string error;
    auto pack = LoadSlidePack(file, &error);
    ASSERT_TRUE(pack) << error;
    for (float fps : {10.0f, 240.0f}) {
      for (size_t L = 0; L < pack->data.list_Design_Map.size(); ++L) {
        // A new fixture for each level and frame rate keeps stars, undo steps and the pet's
        // position from carrying over.
        BoardFixture f;
        f.design = pack->data;
        f.Frame(1 / fps);
        f.manager->LoadLevel(static_cast<int>(L) + 1);
        const auto& path = pack->data.list_Design_Hint[L].list;
        // The hint path lists the cells where the pet stops. Its first cell counts as crossed at
        // once, because loading the level already takes that star.
        std::set<std::pair<int, int>> crossed{{path[0].i, path[0].j}};
        for (size_t k = 0; k + 1 < path.size(); ++k) {
          Cell a{path[k].i, path[k].j}, b{path[k + 1].i, path[k + 1].j};
          f.Swipe(StepDir(a, b), 1 / fps);
          f.RunUntilStill(1 / fps);
          ASSERT_EQ(f.PetCell(), b) << "level " << L + 1 << " step " << k << " at " << fps;
          // A slide keeps to one row or one column, so one of these loops runs once. From {5, 3}
          // to {5, 5} they add {5, 3}, {5, 4} and {5, 5}; min and max make a slide to the left or
          // up work the same way.
          for (int i = std::min(a.i, b.i); i <= std::max(a.i, b.i); ++i)
            for (int j = std::min(a.j, b.j); j <= std::max(a.j, b.j); ++j) crossed.insert({i, j});
          for (Object* t : f.map->TransBtnArray) {
            auto* p = t->Get<Info_PointMove>();
            bool shouldBeCollected = crossed.count({p->index_I, p->index_J}) > 0;
            // The check goes both ways: a crossed tile must have lost its star, and a tile not yet
            // crossed must still show it.
            ASSERT_EQ(!t->Child(kTileStar)->ActiveSelf(), shouldBeCollected)
                << "level " << L + 1 << " step " << k << " tile [" << p->index_I << ", "
                << p->index_J << "] at " << fps << " fps";
          }
        }
        EXPECT_TRUE(f.manager->isWin) << file << " level " << L + 1 << " at " << fps;
      }
    }
  }
}

// The pet goes right to {5, 5} and down to {7, 5}, which takes all five stars. The reset must
// bring back four of them, as the start tile's star is collected again at once.
TEST(Board, DefaultLevelRestoresStarsAndThePet) {
  BoardFixture f;
  int n = f.AddLevel({{5, 3}, {5, 4}, {5, 5}, {6, 5}, {7, 5}});
  f.Frame(k60);
  f.manager->LoadLevel(n);
  f.Swipe(4, k60);
  f.RunUntilStill(k60);
  f.Swipe(2, k60);
  f.RunUntilStill(k60);
  EXPECT_EQ(f.PetCell(), (Cell{7, 5}));
  f.map->Default_Level();
  EXPECT_EQ(f.PetCell(), (Cell{5, 3}));
  EXPECT_FALSE(f.StarShown({5, 3}));
  for (Cell c : {Cell{5, 4}, Cell{5, 5}, Cell{6, 5}, Cell{7, 5}}) EXPECT_TRUE(f.StarShown(c));
  EXPECT_EQ(f.map->InputMath.At(7, 5), 1);
  // The drawn position is checked apart from the logical cell, since PetCell reads only the
  // indices. Tile {5, 3} lies at (-5.5, 4).
  Vec3 p = f.pet->object().WorldPosition();
  EXPECT_FLOAT_EQ(p.x, -8.5f + 3);
  EXPECT_FLOAT_EQ(p.y, 9.0f - 5);
}

// Undo takes back one slide at a time, back to the level start and no further: the pet's cell,
// exactly the stars that slide took and the swipe count. Nothing while the pet slides.
TEST(Board, UndoTakesBackEachSlideToTheStart) {
  // The tile {7, 4} is never reached, so its star must stay shown through every undo.
  BoardFixture f;
  int n = f.AddLevel({{5, 3}, {5, 4}, {5, 5}, {6, 5}, {7, 5}, {7, 4}});
  f.Frame(k60);
  f.manager->LoadLevel(n);
  EXPECT_FALSE(f.map->UndoSlide());  // at the start
  f.Swipe(kRight, k60);
  f.RunUntilStill(k60);
  f.Swipe(kDown, k60);
  // Swipe runs only four frames, too few at 60 fps to finish this slide of two cells, so the undo
  // that follows meets a moving pet.
  EXPECT_TRUE(f.pet->isMoveLast);
  EXPECT_FALSE(f.map->UndoSlide());  // mid-slide
  f.RunUntilStill(k60);
  EXPECT_EQ(f.PetCell(), (Cell{7, 5}));
  ASSERT_EQ(f.session->Swipes(), 2);

  ASSERT_TRUE(f.map->UndoSlide());
  EXPECT_EQ(f.PetCell(), (Cell{5, 5}));
  EXPECT_EQ(f.session->Swipes(), 1);
  // The second slide took {6, 5} and {7, 5}, and those come back. {5, 5}, where it began, belongs
  // to the first slide and stays collected.
  for (Cell c : {Cell{6, 5}, Cell{7, 5}, Cell{7, 4}}) EXPECT_TRUE(f.StarShown(c)) << c.i << c.j;
  for (Cell c : {Cell{5, 3}, Cell{5, 4}, Cell{5, 5}}) EXPECT_FALSE(f.StarShown(c)) << c.i << c.j;
  Vec3 p = f.pet->object().WorldPosition();
  EXPECT_FLOAT_EQ(p.x, -8.5f + 5);
  EXPECT_FLOAT_EQ(p.y, 9.0f - 5);
  // The slide undone is made again from the restored cell, taking the stars again.
  f.Swipe(kDown, k60);
  f.RunUntilStill(k60);
  EXPECT_EQ(f.PetCell(), (Cell{7, 5}));
  EXPECT_FALSE(f.StarShown({6, 5}));

  // One call takes back the repeated slide and the next takes back the first, which leaves the
  // history empty for the refusal below.
  ASSERT_TRUE(f.map->UndoSlide());
  ASSERT_TRUE(f.map->UndoSlide());
  EXPECT_EQ(f.PetCell(), (Cell{5, 3}));
  EXPECT_FALSE(f.StarShown({5, 3}));  // the start tile's star stays collected
  for (Cell c : {Cell{5, 4}, Cell{5, 5}, Cell{6, 5}, Cell{7, 5}}) EXPECT_TRUE(f.StarShown(c));
  EXPECT_FALSE(f.map->UndoSlide());
  EXPECT_EQ(f.PetCell(), (Cell{5, 3}));
}

TEST(Board, PressBegunMidSlideIsIgnoredAndEmptyNeighbourDoesNothing) {
  BoardFixture f;
  // The tile {4, 7} lies right above the end of the slide. Without it the pet could not go up
  // anyway, and the last check would prove nothing.
  int n = f.AddLevel({{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {4, 7}});
  f.Frame(k60);
  f.manager->LoadLevel(n);
  f.Swipe(3, k60);  // nothing to the left: no slide
  EXPECT_FALSE(f.pet->isMoveLast);
  EXPECT_EQ(f.PetCell(), (Cell{5, 3}));
  Vec2 c{360, 640};
  // The frames are written out here instead of using Swipe, so that the second press can fall
  // inside the slide.
  f.Frame(k60, {true, true, false, c, {}});
  f.Frame(k60, {false, true, false, c + Vec2{40, 0}, {}});
  ASSERT_TRUE(f.pet->isMoveLast);
  f.Frame(k60, {false, false, true, c + Vec2{40, 0}, {}});
  f.Frame(k60, {true, true, false, c, {}});  // pressed again while sliding
  f.RunUntilStill(k60);
  // The drag of 40 pixels is well past the swipe threshold, so only the moment of the press can be
  // what keeps the pet still.
  f.Frame(k60, {false, true, false, c + Vec2{0, 40}, {}});  // the old press drags upward
  f.Frame(k60, {false, true, false, c + Vec2{0, 80}, {}});
  EXPECT_FALSE(f.pet->isMoveLast);
  EXPECT_EQ(f.PetCell(), (Cell{5, 7}));
}

// Leaving a level mid-slide and opening another from the level list: the slide ends with its
// level, whose tiles are gone (found by the soak as a use of a freed tile).
TEST(Board, NewLevelCancelsTheSlideOfTheLevelLeft) {
  BoardFixture f;
  int first = f.AddLevel({{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}});
  int second = f.AddLevel({{8, 8}, {8, 9}});
  f.Frame(k60);
  f.manager->LoadLevel(first);
  // An arrow key starts the slide within a single frame, which leaves it barely begun when the
  // level is left.
  InputSnapshot right;
  right.keysDown = {Key::Right};
  f.Frame(k60, right);
  ASSERT_TRUE(f.pet->isMoveLast);
  f.map->Default_Player();
  f.manager->LoadLevel(second);
  // One second of frames gives a leftover slide time to show itself by moving the pet off its new
  // tile.
  for (int k = 0; k < 60; ++k) f.Frame(k60);
  EXPECT_FALSE(f.pet->isMoveLast);
  EXPECT_EQ(f.PetCell(), (Cell{8, 8}));
  EXPECT_EQ(f.pet->object().WorldPosition(), f.map->ObjAt(8, 8)->WorldPosition());
}

// The limit is strict: exactly 12 pixels does nothing and 12.5 starts a slide. The slide begins
// during the drag, so no release is sent.
TEST(Board, SwipeNeedsMoreThanTwelvePixels) {
  struct Case {
    Vec2 drag;
    bool moves;
  } cases[] = {{{12, 0}, false}, {{12.5f, 0}, true}};
  for (auto& c : cases) {
    BoardFixture f;
    int n = f.AddLevel({{5, 3}, {5, 4}, {5, 5}});
    f.Frame(k60);
    f.manager->LoadLevel(n);
    Vec2 p{100, 100};
    f.Frame(k60, {true, true, false, p, {}});
    f.Frame(k60, {false, true, false, p + c.drag, {}});
    EXPECT_EQ(f.pet->isMoveLast, c.moves) << c.drag.x;
  }
}

TEST(Board, StarBurstPoolOfFiveTakesOneTwoThreeZero) {
  BoardFixture f(5);
  f.Frame(k60);
  std::vector<int> used;
  // The index moves on before an entry is taken, so the first burst uses entry 1. It wraps at pool
  // size - 1, here 4, and eight calls make two full rounds. No frame runs between them, so the
  // entries taken stay active.
  for (int k = 0; k < 8; ++k) {
    f.map->Set_Star_Fly({0, 0}, 1);
    used.push_back(f.map->count_Star_Fly);
  }
  EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
  EXPECT_TRUE(f.pool->Child(1)->ActiveSelf());
  EXPECT_FALSE(f.pool->Child(4)->ActiveSelf());  // the last entry is never taken
}

TEST(StarBurst, FadesOnlyWhenItLivesPastThreeTenthsAndAimsByCode) {
  struct Case {
    float timeDelay;
    int dir;
    bool fades;
    float dirY;  // sign of the flight's vertical part
  } cases[] = {{0.2f, 1, false, 1}, {0.5f, 2, true, -1}};
  for (auto& c : cases) {
    BoardFixture f(3);
    f.Frame(k60);
    // The first burst takes entry 1, so that is the one to prepare before Set_Star_Fly is called.
    // The fixture leaves spr_Star unset, and the test supplies the sprite.
    Object& entry = *f.pool->Child(1);
    auto* fly = entry.Get<Star_Fly>();
    fly->timeDelay = c.timeDelay;
    fly->spr_Star = &entry.Child(0)->Add<Sprite>();
    f.map->Set_Star_Fly({2, 3}, c.dir);
    EXPECT_TRUE(fly->isFly);
    // The product is positive only when the flight has the expected sign: up for code 1, down for
    // code 2.
    EXPECT_GT(fly->dir_Fly.y * c.dirY, 0);
    float minAlpha = 1;
    // Sixty frames last one second, longer than either delay. The lowest alpha is tracked along
    // the way because hiding sets it back to 1.
    for (int k = 0; k < 60 && entry.ActiveSelf(); ++k) {
      f.Frame(k60);
      minAlpha = std::min(minAlpha, fly->anpha_Color_Star);
    }
    EXPECT_FALSE(entry.ActiveSelf());
    EXPECT_EQ(minAlpha < 1, c.fades);
    EXPECT_EQ(fly->anpha_Color_Star, 1);  // restored on hide
  }
}

TEST(Pet, WinReactionIsSilentAfterASoundingSlideReaction) {
  BoardFixture f;
  Animator& look = f.pet->object().Add<Animator>();
  // All three parts share one animator, so a trigger set on any of them shows up in the same
  // place.
  f.pet->anim_Hamster = f.pet->anim_Cun = f.pet->anim_Tho = &look;
  f.pet->index_Anim_Player = 85;
  // With index 85 no trigger may be set at all. This must hold first, because a trigger left over
  // from here would spoil the count made after index 10.
  f.pet->Set_Animation_Win();
  for (const char* t : {"dong", "nhun", "dong2", "chopMat"}) EXPECT_FALSE(look.TriggerSet(t));
  f.pet->index_Anim_Player = 10;
  f.pet->Set_Animation_Win();
  int set = 0;
  // Exactly one of the three has to be set, and the test leaves open which one.
  for (const char* t : {"dong", "nhun", "dong2"}) set += look.TriggerSet(t);
  EXPECT_EQ(set, 1);
  EXPECT_FALSE(look.TriggerSet("chopMat"));
}

TEST(Pet, CheckDirClassifiesWhereTheTouchedObjectLies) {
  BoardFixture f;
  Object& other = f.engine.world.CreateRoot("o");
  // Right gives 4 and left gives 3, as in a swipe, but the vertical codes are reversed: an object
  // above gives 2 and one below gives 1. An offset of 0.2 to the side still counts as vertical,
  // and the same position gives 1.
  struct Case {
    Vec3 at;
    int dir;
  } cases[] = {
      {{0.5f, 0, 0}, 4}, {{-0.5f, 0, 0}, 3}, {{0.2f, 1, 0}, 2}, {{0.2f, -1, 0}, 1}, {{0, 0, 0}, 1}};
  for (auto& c : cases) {
    other.localPosition = c.at;
    EXPECT_EQ(f.pet->Check_Dir(other), c.dir);
  }
}

}  // namespace
}  // namespace sp

namespace sp {
namespace {

// One frame with the key down replaces the whole press, drag and release. The slide ends at {5,
// 5}, where the row ends, and does not turn down to {6, 5}.
TEST(Pet, ArrowKeysSwipeOnTheDesktop) {
  test::BoardFixture f;
  int n = f.AddLevel({{5, 3}, {5, 4}, {5, 5}, {6, 5}});
  f.Frame(1 / 60.f);
  f.manager->LoadLevel(n);
  InputSnapshot right;
  right.keysDown = {Key::Right};
  f.Frame(1 / 60.f, right);
  EXPECT_TRUE(f.pet->isMoveLast);
  f.RunUntilStill(1 / 60.f);
  EXPECT_EQ(f.PetCell(), (Cell{5, 5}));
  EXPECT_FALSE(f.StarShown({5, 4}));
}

}  // namespace
}  // namespace sp

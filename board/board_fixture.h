/*
 * Builds a playable scene in code and drives it with made-up input, one frame at a time. The
 * BoardFixture constructor wires the pool, pet and board together and hands the manager PlainTile
 * and PlainLevel as the functions that make its objects. AddLevel appends to the design that the
 * session points to, and the number it returns is what the tests pass to LoadLevel after running a
 * first frame. Swipe and RunUntilStill then move the pet, and StarShown and PetCell read the
 * outcome.
 */
#pragma once
// A small board for tests: the board, the level controller, the pet and a star-burst pool, with
// plain tiles that have the real child slots. No art, no front end.
#include <memory>

#include "board/info_point_move.h"
#include "board/manager_map.h"
#include "board/player_control.h"
#include "board/star_fly.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_area.h"
#include "tests/support/game_harness.h"

namespace sp::test {

inline std::unique_ptr<Object> PlainTile() {
  auto tile = std::make_unique<Object>("Tile");
  // The order matters because children are looked up by index, as StarShown does with kTileStar.
  // Face, Star and Glow (0 to 2) stay active; the five from Mark on start hidden.
  for (const char* n :
       {"Face", "Star", "Glow", "Mark", "EdgeBottom", "EdgeRight", "Corner", "Joint"}) {
    Object& c = tile->AddChild(n);
    if (std::string_view(n) == "Star") {
      c.tag = "Star";
      c.Add<TriggerArea>().radius = 0.15f;
    }
    if (c.SiblingIndex() >= 3) c.SetActive(false);
  }
  tile->Add<Info_PointMove>();
  return tile;
}

inline std::unique_ptr<Object> PlainLevel() {
  auto level = std::make_unique<Object>("Level");
  level->Add<Hint_Level>();
  return level;
}

// The raw pointers do not own anything: the world holds the objects. The session keeps the address
// of design, so replace its contents in place rather than moving the fixture.
struct BoardFixture : SceneHarness {
  D_Map_Hint design;
  Manager_Map* map = nullptr;
  Manager* manager = nullptr;
  PlaySession* session = nullptr;
  Player_Control* pet = nullptr;
  Object* pool = nullptr;

  explicit BoardFixture(int poolSize = 5) : SceneHarness(kContactSystem) {
    Object& parent = engine.world.CreateRoot("transParrentLevel");
    pool = &engine.world.CreateRoot("trans_Star_Fly");
    for (int k = 0; k < poolSize; ++k) {
      auto entry = std::make_unique<Object>("StarFly" + std::to_string(k));
      entry->SetActive(false);
      entry->AddChild("Sprite");
      Object& centre = entry->AddChild("trans_Center");
      // These pointers stay valid when the entry is moved into the pool below, since only its
      // ownership changes hands and not its address.
      auto& fly = entry->Add<Star_Fly>();
      fly.trans_Center = &centre;
      fly.tras_R = &centre.AddChild("tras_R");
      fly.tras_R->localPosition = {0.6f, 0, 0};
      fly.tras_R_U = &centre.AddChild("tras_R_U");
      fly.tras_R_U->localPosition = {0.6f, 1, 0};
      fly.tras_L = &centre.AddChild("tras_L");
      fly.tras_L->localPosition = {-0.6f, 0, 0};
      fly.tras_L_U = &centre.AddChild("tras_L_U");
      fly.tras_L_U->localPosition = {-0.6f, 1, 0};
      fly.tras_Target = &centre.AddChild("tras_Target");
      pool->AddChild(std::move(entry));
    }
    auto petObj = std::make_unique<Object>("Player");
    petObj->AddChild("Visual");
    petObj->Add<Info_PointMove>();
    auto& area = petObj->Add<TriggerArea>();
    area.radius = 0.15f;
    area.body = true;
    pet = &petObj->Add<Player_Control>();
    pet->info_PointMove = petObj->Get<Info_PointMove>();
    engine.world.AddRoot(std::move(petObj));

    auto board = std::make_unique<Object>("Board");
    map = &board->Add<Manager_Map>();
    map->trans_Star_Fly = pool;
    manager = &board->Add<Manager>();
    manager->transParrentLevel = &parent;
    manager->level_Control = PlainLevel;
    manager->obj_Point_Move = PlainTile;
    session = &board->Add<PlaySession>();
    session->pack = &design;
    engine.world.AddRoot(std::move(board));
  }

  // Adds a level from tile cells (row, column); returns its 1-based number.
  int AddLevel(const std::vector<Cell>& cells, std::vector<Cell> path = {}) {
    D_Map_Hint::Info_List tiles;
    // Columns grow to the right and rows grow downward: cell {5, 3} becomes x = -8.5 + 3 = -5.5, y
    // = 9 - 5 = 4. Each level adds one entry to all four design lists, even with an empty path, so
    // that they share an index.
    for (Cell c : cells) tiles.list.push_back({-8.5f + c.j, 9.0f - c.i});
    design.list_Design_Map.push_back(tiles);
    D_Map_Hint::Info_List_Hint hint;
    for (Cell c : path) hint.list.push_back({c.i, c.j});
    design.list_Design_Hint.push_back(hint);
    design.list_Camera_Size.push_back(6);
    return static_cast<int>(design.list_Design_Map.size());
  }

  void Frame(float dt, InputSnapshot in = {}) { engine.Frame(dt, in); }

  // A swipe as a finger makes it: press, a drag of 40 pixels over two frames, release.
  void Swipe(int dir, float dt) {
    // Direction 1 drags up, 2 down, 3 left, and other values right, with screen y growing upward.
    Vec2 c{360, 640};
    Vec2 d = dir == 1   ? Vec2{0, 40}
             : dir == 2 ? Vec2{0, -40}
             : dir == 3 ? Vec2{-40, 0}
                        : Vec2{40, 0};
    Frame(dt, {true, true, false, c, {}});
    Frame(dt, {false, true, false, c + d * 0.5f, {}});
    Frame(dt, {false, true, false, c + d, {}});
    Frame(dt, {false, false, true, c + d, {}});
  }

  // The cap keeps a pet that never stops from hanging the test. Reaching it reports nothing, so
  // callers check the cell or isMoveLast afterwards.
  void RunUntilStill(float dt, int cap = 2000) {
    for (int k = 0; k < cap && pet->isMoveLast; ++k) Frame(dt);
  }

  // A cell without a tile also gives false, the same answer as a collected star.
  bool StarShown(Cell c) const {
    Object* t = map->ObjAt(c.i, c.j);
    return t && t->Child(kTileStar)->ActiveSelf();
  }
  Cell PetCell() const { return {pet->info_PointMove->index_I, pet->info_PointMove->index_J}; }
};

}  // namespace sp::test

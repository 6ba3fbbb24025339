#pragma once
// The slide solver's design scene, "DesignSlide": one level of a pack laid out as tiles under
// `transBtn`, the solver run on its first frame (its numbers on the tiles' labels, its log in a
// panel and the engine's log), tiles picked by tapping them, and `btn_Creat_Hint` writing the
// hand-picked path and saving DLevel.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/info_point_move.h"
#include "board/slide_rules.h"
#include "levels/design_records.h"
#include "platform/core/component.h"
#include "platform/render/graphic.h"
#include "platform/ui/button.h"
#include "scenes/board_art.h"
#include "solvers/slide_solver.h"

namespace sp {

class Engine;
struct GameContent;

// The fault that keeps level `level` (1-based) of the content's pack out of the design scene,
// as one line naming the pack and the level; empty when the level can be laid out.
std::string DesignSlideLevelFault(const GameContent& content, int level);

// Builds the scene for level `level`; `dLevelPath` is where btn_Creat_Hint saves DLevel (empty:
// nowhere). The level must have passed DesignSlideLevelFault.
std::vector<std::unique_ptr<Object>> BuildDesignSlideScene(Engine& engine,
                                                           const GameContent& content, int level,
                                                           const std::string& dLevelPath);

// The level's tiles in the game's art under `level`, named "Tile0".., at their design positions,
// with the edge pieces the board shows for them. Shared with starpaw-design render.
inline std::vector<Object*> LayOutSlideTiles(Object& level,
                                             const std::vector<D_Map_Hint::Info>& positions) {
  std::vector<Object*> tiles;
  std::vector<Cell> cells;
  for (const auto& p : positions) {
    Object& tile = level.AddChild(art::MakeTile());
    tile.name = "Tile" + std::to_string(tiles.size());
    tile.localPosition = {p.x, p.y, 0};
    tile.Add<Info_PointMove>();
    tiles.push_back(&tile);
    cells.push_back(PositionToCell(p.x, p.y));
  }
  std::vector<EdgePieces> pieces = ShadowPieces(cells);
  for (size_t k = 0; k < tiles.size(); ++k) {
    const bool show[4] = {pieces[k].slot4, pieces[k].slot5, pieces[k].slot6, pieces[k].slot7};
    for (int s = 0; s < 4; ++s)
      if (Object* piece = tiles[k]->Child(kTileEdgeBottom + s); piece && show[s])
        piece->SetActive(true);
  }
  return tiles;
}

// A tap on a world object, which UI hit testing does not see: the primary pointer goes down and
// up inside the object's square (world units around its position) with no UI control above it.
class WorldTap : public Component {
 public:
  Vec2 halfSize{0.5f, 0.5f};
  std::function<void()> onTap;

  void Update() override;

 private:
  bool pressed_ = false;
};

// The last lines of the log, one Text each, newest at the bottom.
class LogPanel : public Component {
 public:
  std::vector<Text*> lines;
  void Push(std::string_view line);

 private:
  std::deque<std::string> kept_;
};

// The slide solver `Algorithm` as a component of the design scene: copies the level object's
// tiles into the plain solver, runs its automatic run on the first frame, writes its numbers
// back onto the tiles, and relays every solver line to the engine's log.
class AlgorithmComponent : public Component {
 public:
  AlgorithmComponent();

  Object* transBtn = nullptr;  // child 0 is the level object
  Button* btn_Creat_Hint = nullptr;
  std::vector<Object*> list_Hint_Creat;  // tiles in the order the path visits them
  std::string dLevelPath;                // where a click saves DLevel; empty: nowhere
  LogPanel* logPanel = nullptr;
  Text* textHintCreat = nullptr;  // what list_Hint_Creat holds so far

  Algorithm& solver() { return solver_; }

  void Start() override;
  // A tile of the level joins list_Hint_Creat (a tap on it).
  void Pick_Tile(Object& tile);
  void Clear_Hint_Creat();

 private:
  Object* Level() const;
  // btn_Creat_Hint: the solver's hand-picked path authoring, then DLevel to its file.
  void Creat_Hint();
  void ShowHintCreat();
  void Info(std::string_view line);
  void Warning(std::string_view line);

  Algorithm solver_;
};

}  // namespace sp

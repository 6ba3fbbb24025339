#pragma once
// The board: the logical model of the level being played (the 18 x 18 grid of tiles), its
// slide queries, edge pieces, win test and the star-burst pool.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "platform/core/component.h"
#include "solvers/exact_slide.h"

namespace sp {

class Manager_Map : public Component {
 public:
  struct Info {
    int32_t iIndex = 0;
    int32_t jIndex = 0;
    friend bool operator==(const Info&, const Info&) = default;
  };

  static inline Manager_Map* Instance = nullptr;

  Object* transBtn = nullptr;
  std::vector<Object*> TransBtnArray;
  Grid InputMath;
  std::array<std::array<Object*, kGridSize>, kGridSize> InputObjMath{};
  Info info;
  Object* trans_Level = nullptr;
  std::string str;
  Info info_Last;
  bool check_Value_1 = false;
  bool isWin = false;
  Object* trans_Star_Fly = nullptr;
  std::vector<Object*> list_Star_Fly;
  int32_t count_Star_Fly = 0;
  // The slides made since the level was laid out or restarted, oldest first: what undo takes
  // back. `collected` holds the tiles (by TransBtnArray index) whose stars the slide took.
  struct SlideStep {
    Cell from, to;
    std::vector<int32_t> collected;
    int32_t starSounds = 0;     // the star sound count before the slide
    bool followedHint = false;  // it took the hint strip's current arrow
  };
  std::vector<SlideStep> slides;
  // Proven after the last slide (or undo): no way is left to collect every star shown. A search
  // cut short by kStuckProofStates (solvers/exact_slide.h) proves nothing and leaves it false.
  bool stuck = false;

  void Awake() override { Instance = this; }
  void Start() override { Get_List_Star_Fly(); }
  ~Manager_Map() override;

  void ConvertPositionToArray(float x, float y, Object& obj);
  void Create_Level();
  void Default_Level();
  void Default_Player();
  void Debug_Array(const Grid& array);
  void Get_List_Star_Fly();

  void Get_I_J_Last(int32_t i, int32_t j, int32_t index_Dir);
  Info Check_Last_Up(int32_t i, int32_t j) { return Slide(i, j, kUp); }
  Info Check_Last_Down(int32_t i, int32_t j) { return Slide(i, j, kDown); }
  Info Check_Last_Lerp(int32_t i, int32_t j) { return Slide(i, j, kLeft); }
  Info Check_Last_Right(int32_t i, int32_t j) { return Slide(i, j, kRight); }
  bool Check_Win();
  void Set_Shadow_Block();
  void Set_Star_Fly(Vec2 po, int32_t dir);
  // The pet took the star `star` during the last slide.
  void StarCollected(const Object& star);
  // Takes back the last slide when CanUndo allows: the pet's cell, the stars it collected, the
  // star sound count, and with a hint on the strip's arrow (level 1's tutorial step too).
  bool UndoSlide();
  // Asks the exact solver whether the stars still shown can all be collected from the pet's cell.
  void CheckStuck();
  void SetStuck(bool proven);  // and the notice shows it at once
  // The board as it stands for the solvers: the tiles, the pet's cell and the stars collected.
  SlideBoard BoardInPlay() const;

  Object* ObjAt(int32_t i, int32_t j) const {
    return Grid::Inside(i, j) ? InputObjMath[i][j] : nullptr;
  }

 private:
  Info Slide(int32_t i, int32_t j, int32_t dir);
  void MovePetTo(Object& tile);
};

}  // namespace sp

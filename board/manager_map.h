#pragma once
// The board: the logical model of the level being played (the 18 x 18 grid of tiles), its
// slide queries, edge pieces, win test and the star-burst pool.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "platform/core/component.h"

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
  // Takes back the last slide when CanUndo allows: the play session's board one state back,
  // shown (the pet's cell, the stars, the star sound count, the hint strip's arrow and level 1's
  // tutorial step).
  bool UndoSlide();
  // Shows the board as the play session holds it: each tile's star shown unless collected, the
  // pet standing on its cell.
  void ShowBoard();
  // Only the stars, at the end of a slide: the contacts hid them on the way.
  void ShowStars();

  Object* ObjAt(int32_t i, int32_t j) const {
    return Grid::Inside(i, j) ? InputObjMath[i][j] : nullptr;
  }

 private:
  Info Slide(int32_t i, int32_t j, int32_t dir);
  void MovePetTo(Object& tile);
};

}  // namespace sp

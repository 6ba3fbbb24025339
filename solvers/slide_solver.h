#pragma once
// The slide solver of the design scene (`Algorithm`): floods the level with productive slides,
// numbers the cells where they end, walks the move graph painting tiles, asks a breadth-first
// reach tree for a detour when the walk is stuck, and writes the walk as a path into `DLevel`.
// Plain state over plain data: the design scene copies the tiles in, runs Start() and copies the
// numbers back onto its tiles; everything the solver has to say goes to the log sink.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/slide_rules.h"
#include "solvers/solver_output.h"
#include "solvers/text.h"

namespace sp {

using SolverLog = std::function<void(std::string_view)>;

// One tile of the design scene: its local position in the level object, and what the solver
// writes back (the fields of its Info_PointMove and the text of its label, child slot 0).
struct SlideTile {
  float x = 0, y = 0;
  int32_t Index_Value = -1;
  int32_t index_I = 0;
  int32_t index_J = 0;
  std::string label;
};

// The level object: world position (no rotation or scale), its Hint_Level.camera_Size, and its
// children, the tiles, in child order (tile 0 is the start tile).
struct SlideLevelObject {
  float x = 0, y = 0;
  float camera_Size = 0;
  std::vector<SlideTile> tiles;
};

// `transBtn` of the design scene: the level object is its child 0.
struct SlideLevelParent {
  SlideLevelObject level;
};

// A design-scene button; each click runs the attached handlers in order.
struct SolverButton {
  std::vector<std::function<void()>> onClick;
  void Click() {
    for (size_t k = 0; k < onClick.size(); ++k) onClick[k]();
  }
};

class Algorithm {
 public:
  static constexpr int32_t kSize = 18;

  struct Info {
    int32_t iIndex = 0, jIndex = 0;
    friend bool operator==(const Info&, const Info&) = default;
  };
  struct Info_Couple {
    int32_t i_S = 0, j_S = 0, i_E = 0, j_E = 0;
    friend bool operator==(const Info_Couple&, const Info_Couple&) = default;
  };
  struct Info_DuongDi {
    std::vector<int32_t> list_DuongDi;
  };
  struct Node_Logic {
    int32_t pointer = 0, stt = 0, data = 0;
    friend bool operator==(const Node_Logic&, const Node_Logic&) = default;
  };
  using IntGrid = std::array<std::array<int32_t, kSize>, kSize>;

  explicit Algorithm(SolverLog log);
  // Handlers on btn_Creat_Hint point at this object.
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;

  // Fields, in declaration order.
  DLevel dLevel;
  SlideLevelParent transBtn;
  std::vector<int32_t> TransBtnArray;  // tile numbers (positions in transBtn.level.tiles)
  IntGrid InputMath{};
  IntGrid InputObjMath{};  // tile number in each cell, -1 for none
  Info info;
  Info info_Convert;
  std::string str;
  Info info_Last;
  bool check_Value_1 = false;
  std::vector<Info> list_Danh_So;
  std::vector<Info> list_Point_So;
  std::vector<Info_Couple> list_Couple;
  Info info_DanhSo;
  Info_Couple info_Couple;
  int32_t count_ThuatToan = 0;
  int32_t number_ThuatToan = 0;
  bool khongCoDuongDi = false;
  bool check_1_VoNghiem = false;
  std::vector<Info_DuongDi> list_Info_DuongDi;
  int32_t soHuongToiThieuLa2 = 0;
  std::vector<Node_Logic> list_Cay_Nhi_Phan_Di_Den;
  std::vector<Node_Logic> list_Cay_Nhi_Phan_Di_Den_Current;
  int32_t count_ThuatToan_List_Cay_Nhi_Phan = 0;
  int32_t number_ThuatToan_List_Cay_Nhi_Phan = 0;
  bool is_Trung_List_Node_Logic = false;
  std::vector<int32_t> list_Duong_Success;
  int32_t count_ThuatToan_TimDuong = 0;
  int32_t number_ThuatToan_TimDuong = 0;
  int32_t index_Start = 0;
  int32_t value_2List_Int = 0;
  std::vector<int32_t> list_Xet_1;
  std::vector<int32_t> list_Xet_2;
  Info info_1C;
  Info info_2C;
  int32_t index_A = 0;
  int32_t index_Next_Last = 0;
  int32_t index_Next = 0;
  int32_t is_Trung_List_Couple = 0;
  std::vector<Node_Logic> list_Noded_A;
  std::vector<int32_t> list_Int_A;
  int32_t count_ThuatToan_Lui = 0;
  int32_t number_ThuatToan_Lui = 0;
  std::vector<int32_t> list_Chen_Logic;
  std::vector<int32_t> list_Hint_Creat;  // tile numbers, in the order the path visits them
  SolverButton btn_Creat_Hint;

  // The scene's main camera, read by the camera capture.
  float mainCameraOrthographicSize = 0;

  // The automatic run of the first frame. A level it cannot work on (no tiles, a tile outside
  // the grid, a start cell that tile 0's world position does not agree with) is rejected with
  // one log line before anything else happens.
  void Start();

  void ConvertPositionToArray(float x, float y, int32_t obj);
  Info ConvertPositionToInfo(float x, float y);
  void Debug_Array();
  Info Check_Last_Up(int32_t i, int32_t j, bool isNotDuongDi);
  Info Check_Last_Down(int32_t i, int32_t j, bool isNotDuongDi);
  Info Check_Last_Right(int32_t i, int32_t j, bool isNotDuongDi);
  Info Check_Last_Lerp(int32_t i, int32_t j, bool isNotDuongDi);
  void Gan_2(Info info_Start, Info info_End, int32_t dir);
  void Danh_So(Info info_Start);
  bool Check_1(Info info_Start, Info info_End) const;
  void Gan_1(Info info_Start, Info info_End);
  void Save_List_Co_The_Di_Den();
  void Debug_DuongDiCoTheDen();

  void TimDuong();
  int32_t SoSanh_2ListInt(const std::vector<int32_t>& list1, const std::vector<int32_t>& list2);

  void Chen_Duong_Logic(int32_t index_Start_Logic);
  void Set_List_Cay_Nhi_Phan_Di_Den(int32_t data);
  bool Check_Data_Trung_List_Node_Logic(int32_t data,
                                        const std::vector<Node_Logic>& list_Node_Logic);
  int32_t SoSanh_List_Couple(int32_t data);

  void Set_Hint_Design();
  void Creat_Hint_Bang_Tay();

 private:
  // Cells outside the grid read as 0, so no slide leaves it.
  int32_t At(int32_t i, int32_t j) const;
  Info Slide(int32_t i, int32_t j, Dir d, bool isNotDuongDi);
  // Index_Value of the tile standing in a cell.
  int32_t NodeOf(int32_t i, int32_t j) const;
  bool RejectLevel();
  void Log(std::string_view line) {
    log_(line);
    if (recording_) recorded_.emplace_back(line);
  }
  // A log line built in a reused buffer: Line("BB", 3, "/", 7) logs BB3/7.
  template <class... Parts>
  void Line(const Parts&... parts) {
    line_.clear();
    (text_detail::Put(line_, parts), ...);
    Log(line_);
  }

  SolverLog log_;
  std::string line_;
  bool recording_ = false;  // the lines of a stuck walk iteration, see TimDuong
  std::vector<std::string> recorded_;
};

}  // namespace sp

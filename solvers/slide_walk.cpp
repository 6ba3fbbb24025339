// The painting walk of the slide solver over the move graph.
#include <string>

#include "solvers/slide_solver.h"
#include "solvers/text.h"

namespace sp {

// Walks greedily from node 0 until list_Couple is empty or the turn cap is hit. Each turn takes
// the first rule that applies: a candidate shared with the previous node's neighbours, else the
// first neighbour that passes Check_1, else the nodes in list_Chen_Logic after Chen_Duong_Logic
// has run.
void Algorithm::TimDuong() {
  index_Start = 0;
  list_Duong_Success.push_back(0);
  count_ThuatToan_TimDuong = 0;
  auto cellOf = [this](int32_t node) { return list_Point_So[node]; };
  while (!list_Couple.empty()) {
    ++count_ThuatToan_TimDuong;
    if (count_ThuatToan_TimDuong >= number_ThuatToan_TimDuong) {
      Log(">>>>>>>>>>>>>>Tran Bo Nho Tim Duong");
      break;
    }
    list_Xet_1.clear();
    list_Xet_2.clear();
    Info c = cellOf(index_Start);
    for (int32_t m : list_Info_DuongDi[index_Start].list_DuongDi) {
      if (Check_1(c, cellOf(m))) list_Xet_1.push_back(m);
    }
    if (list_Duong_Success.size() >= 2) {
      int32_t p = list_Duong_Success[list_Duong_Success.size() - 2];
      // Tested from the current cell, not from p's.
      for (int32_t m : list_Info_DuongDi[p].list_DuongDi) {
        if (Check_1(c, cellOf(m))) list_Xet_2.push_back(m);
      }
    }
    // SoSanh_2ListInt leaves its result in value_2List_Int, so it must run before the next line
    // reads that member.
    if (!list_Xet_1.empty() && !list_Xet_2.empty() &&
        SoSanh_2ListInt(list_Xet_1, list_Xet_2) != -1) {
      int32_t v = value_2List_Int;
      list_Duong_Success.push_back(v);
      Gan_1(cellOf(index_Start), cellOf(v));
      index_Start = v;
      continue;
    }
    bool moved = false;
    for (int32_t m : list_Info_DuongDi[index_Start].list_DuongDi) {
      if (!Check_1(c, cellOf(m))) continue;
      list_Duong_Success.push_back(m);
      Line("list_Duong_Success____P_____", m);
      Gan_1(cellOf(index_Start), cellOf(m));
      index_Start = m;
      moved = true;
      break;
    }
    if (moved) continue;
    size_t couples = list_Couple.size();
    recording_ = true;
    recorded_.clear();
    Log("Het Duong");
    Chen_Duong_Logic(list_Duong_Success.back());
    recording_ = false;
    if (list_Couple.empty()) break;
    if (list_Chen_Logic.empty() && list_Couple.size() == couples) {
      // Nothing was painted, dropped or appended: every later iteration repeats this one line
      // for line up to the cap, so its lines are replayed instead of worked out again.
      while (++count_ThuatToan_TimDuong < number_ThuatToan_TimDuong) {
        for (const auto& line : recorded_) log_(line);
      }
      Log(">>>>>>>>>>>>>>Tran Bo Nho Tim Duong");
      break;
    }
    for (size_t k = 0; k < list_Chen_Logic.size(); ++k) {
      int32_t d = list_Chen_Logic[k];
      Line("eeee", d);
      // Gan_1 runs before the push because back() is still the cell being left; after the push, d
      // would be paired with itself.
      Gan_1(cellOf(list_Duong_Success.back()), cellOf(d));
      list_Duong_Success.push_back(d);
      Line("list_Duong_Success____P_____", d);
    }
    index_Start = list_Duong_Success.back();
  }
  Debug_Array();
}

// The last match in list1's order wins: {4, 7} against {7, 4} gives 7. With no match the result is
// -1, which TimDuong takes as no shared candidate.
int32_t Algorithm::SoSanh_2ListInt(const std::vector<int32_t>& list1,
                                   const std::vector<int32_t>& list2) {
  value_2List_Int = -1;
  for (int32_t a : list1) {
    for (int32_t b : list2) {
      if (a == b) value_2List_Int = a;
    }
  }
  return value_2List_Int;
}

}  // namespace sp

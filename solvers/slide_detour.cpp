// Path insertion of the slide solver: a breadth-first reach tree from the stuck node gives the
// shortest chain of slides to the first slide of the numbering that still has unpainted tiles.
#include <string>

#include "solvers/slide_solver.h"
#include "solvers/text.h"

namespace sp {

namespace {

const std::string kW(67, 'W');
const std::string kA(53, 'A');
const std::string kS(45, 'S');

}  // namespace

// Leaves in list_Chen_Logic the nodes to pass from index_Start_Logic to the nearer end of the
// first remaining couple. The start itself is left out, unless it is that end, when the list holds
// it alone.
void Algorithm::Chen_Duong_Logic(int32_t index_Start_Logic) {
  auto startNode = [this](const Info_Couple& c) { return NodeOf(c.i_S, c.j_S); };
  auto endNode = [this](const Info_Couple& c) { return NodeOf(c.i_E, c.j_E); };
  for (const auto& c : list_Couple) {
    Line("BB", startNode(c), "/", endNode(c));
  }
  // Couples that fail Check_1 are dropped. Counting down keeps k inside the list as it shrinks.
  for (int32_t k = int32_t(list_Couple.size()) - 1; k >= 0; --k) {
    info_1C = {list_Couple[k].i_S, list_Couple[k].j_S};
    info_2C = {list_Couple[k].i_E, list_Couple[k].j_E};
    if (Check_1(info_1C, info_2C)) continue;
    Info_Couple done = list_Couple[k];
    for (auto it = list_Couple.begin(); it != list_Couple.end(); ++it) {
      if (*it == done) {
        list_Couple.erase(it);
        break;
      }
    }
  }
  // SoSanh_List_Couple compares against entry 0, so the search needs at least one couple; without
  // one, list_Chen_Logic stays as it was.
  if (list_Couple.empty()) return;
  for (const auto& c : list_Couple) {
    Line("CP", startNode(c), "/", endNode(c));
  }
  Set_List_Cay_Nhi_Phan_Di_Den(index_Start_Logic);
  bool matched = false;
  for (size_t k = 0; k < list_Cay_Nhi_Phan_Di_Den.size(); ++k) {
    // The tree is in breadth-first order, so the first match is the end reached in the fewest
    // steps. The call also sets index_Next, which the code below looks up.
    if (SoSanh_List_Couple(list_Cay_Nhi_Phan_Di_Den[k].data) == 1) {
      matched = true;
      break;
    }
  }
  Line("index_Next", index_Next);
  Line("index_Next_Last", index_Next_Last);
  if (!matched) {
    // Neither end of the slide is reachable (or the tree cap cut them off): no detour, so the
    // walk stays stuck until its own cap ends it.
    list_Chen_Logic.clear();
    return;
  }
  list_Int_A.clear();
  list_Noded_A.clear();
  for (size_t k = 0; k < list_Cay_Nhi_Phan_Di_Den.size(); ++k) {
    if (list_Cay_Nhi_Phan_Di_Den[k].data == index_Next) {
      index_A = int32_t(k);
      break;
    }
  }
  Line("index_A", index_A);
  list_Noded_A.push_back(list_Cay_Nhi_Phan_Di_Den[index_A]);
  count_ThuatToan_Lui = 0;
  int32_t p = list_Cay_Nhi_Phan_Di_Den[index_A].pointer;
  // Pointer 0 is the root's index, so the climb stops before adding the start. If entry 1 is node
  // 7 under the root and entry 2 is node 9 under entry 1, a target of 9 collects 9, 7, and the
  // reversal below gives "7+9+".
  while (p != 0) {
    ++count_ThuatToan_Lui;
    if (count_ThuatToan_Lui >= number_ThuatToan_Lui) {
      Log(">>>>>>>>>>>>>>Tran Bo Nho Lui In Duong");
      break;
    }
    const Node_Logic& e = list_Cay_Nhi_Phan_Di_Den[p];
    Line(p, "index_Lui_Node", e.data);
    list_Noded_A.push_back(e);
    p = e.pointer;
  }
  for (auto it = list_Noded_A.rbegin(); it != list_Noded_A.rend(); ++it) {
    list_Int_A.push_back(it->data);
  }
  list_Chen_Logic = list_Int_A;
  str.clear();
  for (int32_t d : list_Chen_Logic) {
    str += std::to_string(d);
    str += '+';
  }
  Log(str);
}

// Breadth-first search in which the Current list is the queue and the other list holds expanded
// nodes. A node's pointer is its parent's index in the expanded list, not the parent's node
// number.
void Algorithm::Set_List_Cay_Nhi_Phan_Di_Den(int32_t data) {
  Log(kW);
  list_Cay_Nhi_Phan_Di_Den.clear();
  list_Cay_Nhi_Phan_Di_Den_Current.clear();
  list_Cay_Nhi_Phan_Di_Den_Current.push_back({0, 0, data});
  count_ThuatToan_List_Cay_Nhi_Phan = 0;
  while (!list_Cay_Nhi_Phan_Di_Den_Current.empty()) {
    ++count_ThuatToan_List_Cay_Nhi_Phan;
    // The counter rises before the test, so a cap of 4 expands three nodes; those still queued
    // never enter the tree.
    if (count_ThuatToan_List_Cay_Nhi_Phan >= number_ThuatToan_List_Cay_Nhi_Phan) {
      Log(">>>>>>>>>>>>>>Tran Bo Nho Set_List_Cay_Nhi_Phan_Di_Den");
      break;
    }
    // A copy, because the push_back calls below may reallocate the queue while h is in use.
    Node_Logic h = list_Cay_Nhi_Phan_Di_Den_Current.front();
    int32_t s = int32_t(list_Cay_Nhi_Phan_Di_Den.size());
    list_Cay_Nhi_Phan_Di_Den.push_back({h.pointer, s, h.data});
    for (int32_t v : list_Info_DuongDi[h.data].list_DuongDi) {
      // A node may be expanded already or still waiting, so both lists are checked; this keeps
      // each node in the tree once, at its shortest distance.
      if (Check_Data_Trung_List_Node_Logic(v, list_Cay_Nhi_Phan_Di_Den)) continue;
      if (Check_Data_Trung_List_Node_Logic(v, list_Cay_Nhi_Phan_Di_Den_Current)) continue;
      list_Cay_Nhi_Phan_Di_Den_Current.push_back({s, s, v});
    }
    list_Cay_Nhi_Phan_Di_Den_Current.erase(list_Cay_Nhi_Phan_Di_Den_Current.begin());
  }
  Log(kA);
  for (size_t i = 0; i < list_Cay_Nhi_Phan_Di_Den.size(); ++i) {
    const Node_Logic& e = list_Cay_Nhi_Phan_Di_Den[i];
    str = Cat(e.pointer, "/", e.data);
    // The root has no parent to print. Other entries point to an earlier index.
    if (i >= 1) str += Cat("/---", list_Cay_Nhi_Phan_Di_Den[e.pointer].data);
    Line("--------i--------", str);
  }
}

bool Algorithm::Check_Data_Trung_List_Node_Logic(int32_t data,
                                                 const std::vector<Node_Logic>& list_Node_Logic) {
  is_Trung_List_Node_Logic = false;
  for (const auto& e : list_Node_Logic) {
    if (e.data == data) is_Trung_List_Node_Logic = true;
  }
  Line(data, "/llll___", list_Node_Logic.size(), "___////",
       (is_Trung_List_Node_Logic ? "True" : "False"));
  return is_Trung_List_Node_Logic;
}

// Tests data against both ends of the first couple only. For a couple from 4 to 9, data 9 sets
// index_Next to 9 and index_Next_Last to 4; on no match both keep their old values.
int32_t Algorithm::SoSanh_List_Couple(int32_t data) {
  Line(kS, list_Couple.size());
  is_Trung_List_Couple = 0;
  Line(data, "/data/", list_Couple.size());
  if (list_Couple.empty()) return 0;
  int32_t s = NodeOf(list_Couple[0].i_S, list_Couple[0].j_S);
  int32_t e = NodeOf(list_Couple[0].i_E, list_Couple[0].j_E);
  if (s == data) {
    index_Next = s;
    index_Next_Last = e;
  } else if (e == data) {
    index_Next = e;
    index_Next_Last = s;
  } else {
    return 0;
  }
  Line(data, "/vvvvvv/", index_Next, "index_Next", index_Next_Last, "index_Next_Last");
  is_Trung_List_Couple = 1;
  return 1;
}

}  // namespace sp

#include "solvers/grid_walk_first.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_set>

namespace sp {

namespace {

// Cell sets of the 9 x 7 grid as 63-bit masks, bit i * 7 + j.
constexpr uint64_t kAll = (uint64_t(1) << 63) - 1;

constexpr uint64_t ColumnMask(int j) {
  uint64_t m = 0;
  for (int i = 0; i < TT::kRows; ++i) m |= uint64_t(1) << (i * TT::kCols + j);
  return m;
}
constexpr uint64_t kCol0 = ColumnMask(0);
constexpr uint64_t kCol6 = ColumnMask(TT::kCols - 1);

constexpr uint64_t OddCells() {
  uint64_t m = 0;
  for (int i = 0; i < TT::kRows; ++i) {
    for (int j = 0; j < TT::kCols; ++j) {
      if ((i + j) % 2) m |= uint64_t(1) << (i * TT::kCols + j);
    }
  }
  return m;
}
constexpr uint64_t kOdd = OddCells();

// The cells next to some cell of m.
uint64_t Around(uint64_t m) {
  return ((m << TT::kCols) | (m >> TT::kCols) | ((m & ~kCol6) << 1) | ((m & ~kCol0) >> 1)) & kAll;
}

// A path over `count` cells holds (count + 1) / 2 cells of its first cell's colour.
bool ColoursFit(int count, int firstColourCount) {
  return firstColourCount == (count + 1) / 2;
}

// The rest of the path runs from `end` through every cell of `region` (the end included). A cell
// whose removal cuts the region apart is passed once: at most one piece may lie beyond it, walked
// after it to the path's last cell, and the part before it (from the end to the cell) and the part
// after it (from the cell through the piece) must each fit the colours of a path. As the last
// cell lies in every such piece, the pieces nest, and `lastCells` (cells that can only be the
// last) lie in the innermost.
bool CutsFit(uint64_t region, int end, uint64_t lastCells) {
  int disc[63], low[63], size[63], odd[63], parent[63], cuts[63];
  uint64_t todo[63];
  int stack[63], top = 0, time = 0;
  const int total = std::popcount(region), totalOdd = std::popcount(region & kOdd);
  auto isOdd = [](int c) { return int((kOdd >> c) & 1); };
  auto open = [&](int c, int from) {
    disc[c] = low[c] = time++;
    size[c] = 1;
    odd[c] = isOdd(c);
    parent[c] = from;
    cuts[c] = 0;
    todo[c] = Around(uint64_t(1) << c) & region;
    stack[top++] = c;
  };
  uint64_t seen = uint64_t(1) << end;
  int inner = -1;  // root of the innermost piece so far
  open(end, -1);
  while (top > 0) {
    int u = stack[top - 1];
    if (todo[u]) {
      int v = std::countr_zero(todo[u]);
      todo[u] &= todo[u] - 1;
      if (seen & (uint64_t(1) << v)) {
        low[u] = std::min(low[u], disc[v]);
      } else {
        seen |= uint64_t(1) << v;
        open(v, u);
      }
      continue;
    }
    --top;
    int p = parent[u];
    if (p < 0) break;
    low[p] = std::min(low[p], low[u]);
    size[p] += size[u];
    odd[p] += odd[u];
    if (p == end || low[u] < disc[p]) continue;
    // Removing p cuts u's subtree off from the end's side.
    if (++cuts[p] > 1) return false;
    int pieceCount = size[u] + 1, pieceOdd = odd[u] + isOdd(p);
    if (!ColoursFit(pieceCount, isOdd(p) ? pieceOdd : pieceCount - pieceOdd)) return false;
    int before = total - size[u], beforeOdd = totalOdd - odd[u];
    if (!ColoursFit(before, isOdd(end) ? beforeOdd : before - beforeOdd)) return false;
    if ((isOdd(p) == isOdd(end)) != (before % 2 == 1)) return false;
    // Pieces are subtrees, found innermost first: disc[u] .. disc[u] + size[u] - 1.
    if (inner >= 0 && !(disc[inner] >= disc[u] && disc[inner] < disc[u] + size[u])) return false;
    inner = u;
  }
  if (inner >= 0) {
    for (uint64_t m = lastCells; m; m &= m - 1) {
      int c = std::countr_zero(m);
      if (disc[c] < disc[inner] || disc[c] >= disc[inner] + size[inner]) return false;
    }
  }
  return true;
}

// The count (0 to 4) of the masks a cell is in, as three bit planes.
struct Count {
  uint64_t one, two, four;
  Count(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    const uint64_t s1 = a ^ b, c1 = a & b, s2 = c ^ d, c2 = c & d, carry = s1 & s2;
    one = s1 ^ s2;
    two = c1 ^ c2 ^ carry;
    four = (c1 & c2) | ((c1 | c2) & carry);
  }
  uint64_t AtMostOne() const { return ~two & ~four; }
  uint64_t Exactly(int k) const { return (k & 1 ? one : ~one) & (k & 2 ? two : ~two) & ~four; }
  uint64_t AtLeastThree() const { return (one & two) | four; }
};

// The rest of the path runs r1 ... rk through every cell of `rest` (r1 next to the end, in
// `nearEnd`), so each cell but r1 and rk uses two of its edges inside the rest, and those two one.
// Cells left with two edges must use both; a cell with two such edges can use no other, which
// may leave others with two. rk has a known colour (the path alternates), and once a cell with
// one edge or none shows which cell rk is, it takes one edge too.
bool EdgesFit(uint64_t rest, uint64_t nearEnd, bool endOdd) {
  const int count = std::popcount(rest);
  if (count <= 1) return true;
  // rk has r1's colour, the end's other one, when the count is odd.
  const uint64_t lastColour = ((count % 2 == 1) != endOdd) ? kOdd : ~kOdd;
  uint64_t right = rest & (rest >> 1) & ~kCol6, down = rest & (rest >> TT::kCols);
  uint64_t forcedRight = 0, forcedDown = 0, first = std::popcount(nearEnd) == 1 ? nearEnd : 0,
           last = 0;
  for (;;) {
    const Count degree(right, right << 1, down, down << TT::kCols);
    if ((rest & degree.Exactly(0)) != 0) return false;
    const uint64_t ends = rest & degree.AtMostOne();
    const uint64_t firsts = first ? first : nearEnd;
    const uint64_t lastOnes = ends & ~firsts;
    if (lastOnes & (lastOnes - 1) || (lastOnes & ~lastColour)) return false;
    if (lastOnes) {
      if (last && last != lastOnes) return false;
      last = lastOnes;
    }
    if (last) {
      const uint64_t mustFirst = ends & nearEnd & ~last;
      if (mustFirst & (mustFirst - 1)) return false;
      if (mustFirst) {
        if (first && first != mustFirst) return false;
        first = mustFirst;
      }
    }
    const uint64_t lasts = last ? last : rest & lastColour;
    const uint64_t inner = rest & ~(first ? first : nearEnd) & ~lasts;
    const uint64_t both = (inner & degree.Exactly(2)) | ((first | last) & degree.Exactly(1));
    const uint64_t fr = forcedRight | (right & (both | (both >> 1)));
    const uint64_t fd = forcedDown | (down & (both | (both >> TT::kCols)));
    const Count forced(fr, fr << 1, fd, fd << TT::kCols);
    if (forced.AtLeastThree() || (forced.Exactly(2) & (first | last))) return false;
    const uint64_t full = forced.Exactly(2) | (forced.Exactly(1) & (first | last));
    const uint64_t r = right & ~(~fr & (full | (full >> 1)));
    const uint64_t d = down & ~(~fd & (full | (full >> TT::kCols)));
    if (r == right && d == down && fr == forcedRight && fd == forcedDown) return true;
    right = r, down = d, forcedRight = fr, forcedDown = fd;
  }
}

struct State {
  uint64_t visited;
  int32_t end;
  friend bool operator==(const State&, const State&) = default;
};
struct StateHash {
  size_t operator()(const State& s) const {
    return std::hash<uint64_t>()(s.visited * 0x9E3779B97F4A7C15ull ^ uint64_t(s.end));
  }
};

class FirstWalk {
 public:
  explicit FirstWalk(TT& tt) : tt_(tt), bit_(tt.n) {
    for (int32_t i = 0; i < TT::kRows; ++i) {
      for (int32_t j = 0; j < TT::kCols; ++j) {
        int32_t t = tt.InputObjMath[i][j];
        if (t >= 0) {
          bit_[t] = uint64_t(1) << (i * TT::kCols + j);
          tiles_ |= bit_[t];
        }
      }
    }
    visited_ = bit_[tt.D];
  }

  // True when the search is over: a full path written or the budget spent.
  bool Try(int32_t Dinh) {
    ++tt_.countTT;
    if (tt_.countTT > tt_.numerTry || Dinh == tt_.n) {
      tt_.InDuongDi(Dinh);
      return true;
    }
    int32_t end = tt_.L[Dinh - 1];
    if (Dinh == 1 && !CanFinish(end, visited_)) return false;
    for (int32_t i = 0; i < tt_.n; ++i) {
      if (tt_.A[end][i] < 1 || tt_.DanhDau[i] != 0) continue;
      State next{visited_ | bit_[i], i};
      if (dead_.count(next) || !CanFinish(i, next.visited)) continue;
      tt_.L[Dinh] = i;
      tt_.DanhDau[i] = 1;
      visited_ = next.visited;
      if (Try(Dinh + 1)) return true;
      tt_.L[Dinh] = 0;
      tt_.DanhDau[i] = 0;
      visited_ &= ~bit_[i];
      // Every subtree that returns has been searched to the end without a full path.
      if (dead_.size() < kMaxDead) dead_.insert(next);
    }
    return false;
  }

 private:
  static constexpr size_t kMaxDead = size_t(1) << 20;

  // Necessary conditions for a path from `end` through every unvisited tile.
  bool CanFinish(int32_t end, uint64_t visited) const {
    uint64_t rest = tiles_ & ~visited;
    if (rest == 0) return true;
    uint64_t endBit = bit_[end];
    uint64_t nextToEnd = Around(endBit) & rest;
    if (nextToEnd == 0) return false;
    // The rest of the path alternates colours, starting with the colour the end does not have.
    int other = std::popcount(rest & ((endBit & kOdd) ? ~kOdd : kOdd));
    int same = std::popcount(rest) - other;
    if (other != same && other != same + 1) return false;
    // A tile with at most one unvisited neighbour is the rest's first or last tile; the first
    // one lies next to the end.
    uint64_t up = rest >> TT::kCols, down = (rest << TT::kCols) & kAll;
    uint64_t left = (rest & ~kCol6) << 1, right = (rest & ~kCol0) >> 1;
    uint64_t twoOrMore =
        (up & down) | (up & left) | (up & right) | (down & left) | (down & right) | (left & right);
    uint64_t deadEnds = rest & ~twoOrMore;
    if (std::popcount(deadEnds) > 2 || std::popcount(deadEnds & ~nextToEnd) > 1) return false;
    // The unvisited tiles must hang together without the end.
    uint64_t reach = rest & (~rest + 1);
    for (;;) {
      uint64_t grown = (reach | Around(reach)) & rest;
      if (grown == reach) break;
      reach = grown;
    }
    if (reach != rest) return false;
    if (!EdgesFit(rest, nextToEnd, (endBit & kOdd) != 0)) return false;
    return CutsFit(rest | endBit, std::countr_zero(endBit), deadEnds & ~nextToEnd);
  }

  TT& tt_;
  std::vector<uint64_t> bit_;
  uint64_t tiles_ = 0;
  uint64_t visited_ = 0;
  std::unordered_set<State, StateHash> dead_;
};

}  // namespace

void Start_First(TT& tt) {
  if (!tt.Prepare()) return;
  FirstWalk(tt).Try(1);
  if (tt.Dem == 0) tt.Log("KC");
}

}  // namespace sp

#include "solvers/exact_slide.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <limits>

namespace sp {

namespace {

constexpr int32_t kFar = std::numeric_limits<int32_t>::max() / 4;

struct Move {
  int32_t from = 0, to = 0;
};

// Everything about a board that does not depend on which tiles are painted. Classes are numbered
// pattern first (see ChooseOrder), then fewest moves first, the order the bound's greedy pick
// takes them in.
struct Model {
  std::vector<Cell> stops;         // cells the pet can stop on; 0 is the start
  std::vector<Move> moves;         // every slide from every stop
  std::vector<int32_t> firstMove;  // moves firstMove[k] .. firstMove[k + 1] - 1 leave stop k
  int32_t tileCount = 0;

  int32_t classCount = 0;
  std::vector<std::vector<int32_t>> moveClasses;  // per move, the classes it paints
  std::vector<std::vector<int32_t>> classMoves;   // per class, the moves that paint it
  std::vector<int32_t> dist;                      // [a * stops + b]: swipes from stop a to b
  std::vector<int32_t> reach;    // [stop * classCount + class]: swipes until it is painted
  std::vector<int32_t> between;  // [a * classCount + b]: the fewest swipes from the end of a
                                 // swipe that paints a to the start of one that paints b
};

struct Crossing {
  int32_t move, tile;
};

// Stops, moves (each stop's in direction order) and the tiles each move crosses.
void BuildMoves(const SlideBoard& board, Model& m, std::vector<Crossing>& crossings) {
  std::array<std::array<int32_t, kGridSize>, kGridSize> stopId, tileId;
  for (auto& row : stopId) row.fill(-1);
  for (auto& row : tileId) row.fill(-1);
  for (int32_t i = 0; i < kGridSize; ++i) {
    for (int32_t j = 0; j < kGridSize; ++j) {
      if (board.grid.v[i][j] != 0 && board.collected.v[i][j] == 0 && !(Cell{i, j} == board.start))
        tileId[i][j] = m.tileCount++;
    }
  }
  m.stops.push_back(board.start);
  stopId[board.start.i][board.start.j] = 0;
  for (size_t k = 0; k < m.stops.size(); ++k) {
    m.firstMove.push_back(int32_t(m.moves.size()));
    for (Dir d : kSwipeDirs) {
      const std::vector<Cell> cells = SwipeCells(board.grid, m.stops[k], d);
      if (cells.empty()) continue;
      const Cell e = cells.back();
      if (stopId[e.i][e.j] < 0) {
        stopId[e.i][e.j] = int32_t(m.stops.size());
        m.stops.push_back(e);
      }
      const int32_t mv = int32_t(m.moves.size());
      for (Cell c : cells) {
        if (int32_t t = tileId[c.i][c.j]; t >= 0) crossings.push_back({mv, t});
      }
      m.moves.push_back({int32_t(k), stopId[e.i][e.j]});
    }
  }
  m.firstMove.push_back(int32_t(m.moves.size()));
}

// Tiles painted by the same set of moves make one class; a class whose set contains another's is
// dropped, since painting the other paints it.
void BuildClasses(Model& m, const std::vector<Crossing>& crossings) {
  const size_t words = (m.moves.size() + 63) / 64;
  std::vector<uint64_t> sets(size_t(m.tileCount) * words);
  for (auto [mv, t] : crossings) sets[t * words + mv / 64] |= uint64_t(1) << (mv % 64);
  auto set = [&](int32_t t) { return &sets[t * words]; };
  std::vector<int32_t> byMoves(m.tileCount);
  for (int32_t t = 0; t < m.tileCount; ++t) byMoves[t] = t;
  std::sort(byMoves.begin(), byMoves.end(), [&](int32_t a, int32_t b) {
    return std::lexicographical_compare(set(a), set(a) + words, set(b), set(b) + words);
  });
  std::vector<int32_t> distinct;  // one tile per distinct set
  for (int32_t t : byMoves) {
    if (distinct.empty() || !std::equal(set(t), set(t) + words, set(distinct.back())))
      distinct.push_back(t);
  }
  auto contains = [&](int32_t big, int32_t small) {
    for (size_t w = 0; w < words; ++w) {
      if ((set(small)[w] & ~set(big)[w]) != 0) return false;
    }
    return true;
  };
  std::vector<int32_t> kept;
  for (int32_t a : distinct) {
    bool dominated = false;
    for (int32_t b : distinct) {
      if (b != a && contains(a, b)) {
        dominated = true;
        break;
      }
    }
    if (!dominated) kept.push_back(a);
  }
  m.classCount = int32_t(kept.size());
  m.classMoves.assign(kept.size(), {});
  m.moveClasses.assign(m.moves.size(), {});
  for (size_t c = 0; c < kept.size(); ++c) {
    for (size_t w = 0; w < words; ++w) {
      for (uint64_t bits = set(kept[c])[w]; bits; bits &= bits - 1) {
        const int32_t mv = int32_t(w * 64 + std::countr_zero(bits));
        m.classMoves[c].push_back(mv);
        m.moveClasses[mv].push_back(int32_t(c));
      }
    }
  }
}

void BuildDistances(Model& m) {
  const size_t s = m.stops.size(), n = size_t(m.classCount);
  m.dist.assign(s * s, kFar);
  std::vector<int32_t> queue(s);
  for (size_t from = 0; from < s; ++from) {
    int32_t* d = &m.dist[from * s];
    d[from] = 0;
    queue[0] = int32_t(from);
    for (size_t head = 0, tail = 1; head < tail; ++head) {
      const int32_t u = queue[head];
      for (int32_t mv = m.firstMove[u]; mv < m.firstMove[u + 1]; ++mv) {
        const int32_t v = m.moves[mv].to;
        if (d[v] == kFar) d[v] = d[u] + 1, queue[tail++] = v;
      }
    }
  }
  // reach[st * n + c] first holds the swipes from st to the start of a swipe that paints c.
  m.reach.assign(s * n, kFar);
  for (size_t st = 0; st < s; ++st) {
    const int32_t* d = m.dist.data() + st * s;
    int32_t* r = m.reach.data() + st * n;  // a board with no classes has an empty table
    for (size_t c = 0; c < n; ++c) {
      for (int32_t mv : m.classMoves[c]) r[c] = std::min(r[c], d[m.moves[mv].from]);
    }
  }
  m.between.assign(n * n, kFar);
  for (size_t a = 0; a < n; ++a) {
    int32_t* row = &m.between[a * n];
    for (int32_t ma : m.classMoves[a]) {
      const int32_t* r = &m.reach[size_t(m.moves[ma].to) * n];
      for (size_t b = 0; b < n; ++b) row[b] = std::min(row[b], r[b]);
    }
  }
  for (int32_t& r : m.reach) r += r < kFar;
}

// The classes of the exact table (BuildPattern) first: pairwise sharing no move, picked far apart
// (each the farthest, in swipes there and back, from those already picked; the first the farthest
// from the start) since the travel between far classes is what the other bound misses. Then the
// rest, fewest moves first.
std::vector<int32_t> ChooseOrder(const Model& m, int32_t patternSize) {
  const size_t n = size_t(m.classCount);
  auto apart = [&](size_t a, size_t b) { return m.between[a * n + b] + m.between[b * n + a]; };
  std::vector<int32_t> byMoves(n);
  for (size_t c = 0; c < n; ++c) byMoves[c] = int32_t(c);
  std::stable_sort(byMoves.begin(), byMoves.end(), [&](int32_t a, int32_t b) {
    return m.classMoves[a].size() < m.classMoves[b].size();
  });
  std::vector<int32_t> order;
  std::vector<bool> taken(n), shares(n);
  std::vector<int32_t> nearest(n, kFar);
  auto take = [&](int32_t c) {
    order.push_back(c);
    taken[c] = true;
    for (int32_t mv : m.classMoves[c]) {
      for (int32_t other : m.moveClasses[mv]) shares[other] = true;
    }
    for (size_t x = 0; x < n; ++x) nearest[x] = std::min(nearest[x], apart(x, size_t(c)));
  };
  int32_t first = -1;
  for (int32_t c : byMoves) {
    if (first < 0 || m.reach[c] > m.reach[first]) first = c;
  }
  if (first >= 0) take(first);
  while (int32_t(order.size()) < patternSize) {
    int32_t best = -1;
    for (int32_t c : byMoves) {
      if (!shares[c] && (best < 0 || nearest[c] > nearest[best])) best = c;
    }
    if (best < 0) break;
    take(best);
  }
  for (int32_t c : byMoves) {
    if (!taken[c]) order.push_back(c);
  }
  return order;
}

// Renumbers the classes so that class order[k] becomes class k.
void Renumber(Model& m, const std::vector<int32_t>& order) {
  const size_t n = size_t(m.classCount), s = m.stops.size();
  std::vector<int32_t> newId(n);
  for (size_t k = 0; k < n; ++k) newId[order[k]] = int32_t(k);
  for (auto& list : m.moveClasses) {
    for (int32_t& c : list) c = newId[c];
  }
  std::vector<std::vector<int32_t>> classMoves(n);
  for (size_t c = 0; c < n; ++c) classMoves[newId[c]] = std::move(m.classMoves[c]);
  m.classMoves = std::move(classMoves);
  std::vector<int32_t> reach(m.reach.size()), between(m.between.size());
  for (size_t st = 0; st < s; ++st) {
    for (size_t c = 0; c < n; ++c) reach[st * n + newId[c]] = m.reach[st * n + c];
  }
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = 0; b < n; ++b) between[newId[a] * n + newId[b]] = m.between[a * n + b];
  }
  m.reach = std::move(reach);
  m.between = std::move(between);
}

// The exact number of swipes from every stop to paint every subset of the classes 0..size-1,
// the other classes ignored: a bound that counts the travel between those classes exactly.
// Counts stop at kCountCap (a bound all the same); bytes keep the table small and its rows fast.
constexpr uint8_t kCountCap = 127;
struct Pattern {
  // Bytes per subset: the stops rounded up to whole 16-byte vectors.
  static size_t Wide(size_t stops) { return (stops + 15) / 16 * 16; }
  int32_t size = 0;
  size_t wide = 0;
  std::vector<uint8_t> swipes;  // [subset * wide + stop]
};

// From a stop, the fewest swipes for a subset S is the best over the swipes that paint one of its
// classes of: the travel to that swipe, the swipe, and the fewest for what is left from its end.
Pattern BuildPattern(const Model& m, int32_t size) {
  Pattern p;
  p.size = size;
  const size_t s = m.stops.size(), wide = Pattern::Wide(s);
  // Per class, the swipes that paint it: where they end, which classes of the table they paint,
  // and the travel to them from every stop. Swipes alike in the first two are merged.
  struct Swipe {
    int32_t to;
    uint32_t paints;
    std::vector<uint8_t> travel;
  };
  std::vector<std::vector<Swipe>> byClass(size);
  for (size_t mv = 0; mv < m.moves.size(); ++mv) {
    uint32_t paints = 0;
    for (int32_t c : m.moveClasses[mv]) {
      if (c < size) paints |= uint32_t(1) << c;
    }
    const int32_t from = m.moves[mv].from, to = m.moves[mv].to;
    for (uint32_t bits = paints; bits; bits &= bits - 1) {
      auto& list = byClass[std::countr_zero(bits)];
      auto same = std::find_if(list.begin(), list.end(),
                               [&](const Swipe& w) { return w.to == to && w.paints == paints; });
      if (same == list.end()) {
        list.push_back({to, paints, std::vector<uint8_t>(wide, kCountCap)});
        same = list.end() - 1;
      }
      for (size_t a = 0; a < s; ++a) {
        same->travel[a] =
            uint8_t(std::min<int32_t>({same->travel[a], m.dist[a * s + from], kCountCap}));
      }
    }
  }
  // Each row is worked on whole, padding included; no count passes the cap, since a row starts at
  // it and only takes minima.
  p.wide = wide;
  p.swipes.assign(wide << size, kCountCap);
  std::fill_n(p.swipes.begin(), wide, 0);
  for (uint32_t S = 1; S < (uint32_t(1) << size); ++S) {
    uint8_t* row = &p.swipes[S * wide];
    for (uint32_t bits = S; bits; bits &= bits - 1) {
      for (const Swipe& w : byClass[std::countr_zero(bits)]) {
        // At most 127 + 128: no byte overflows.
        const uint8_t rest = uint8_t(p.swipes[(S & ~w.paints) * wide + w.to] + 1);
        const uint8_t* travel = w.travel.data();
        for (size_t a = 0; a < wide; ++a)
          row[a] = std::min<uint8_t>(row[a], uint8_t(travel[a] + rest));
      }
    }
  }
  return p;
}

template <int W>
struct Mask {
  std::array<uint64_t, W> w{};
  void Set(int32_t c) { w[c / 64] |= uint64_t(1) << (c % 64); }
  bool Empty() const {
    for (uint64_t x : w) {
      if (x) return false;
    }
    return true;
  }
  int32_t First() const {
    for (int j = 0; j < W; ++j) {
      if (w[j]) return j * 64 + std::countr_zero(w[j]);
    }
    return -1;
  }
  int32_t PopFirst() {
    int32_t c = First();
    w[c / 64] &= w[c / 64] - 1;
    return c;
  }
  bool Meets(const Mask& o) const {
    for (int j = 0; j < W; ++j) {
      if (w[j] & o.w[j]) return true;
    }
    return false;
  }
  Mask& operator|=(const Mask& o) {
    for (int j = 0; j < W; ++j) w[j] |= o.w[j];
    return *this;
  }
  Mask Without(const Mask& o) const {
    Mask r;
    for (int j = 0; j < W; ++j) r.w[j] = w[j] & ~o.w[j];
    return r;
  }
  Mask operator&(const Mask& o) const {
    Mask r;
    for (int j = 0; j < W; ++j) r.w[j] = w[j] & o.w[j];
    return r;
  }
  friend bool operator==(const Mask& a, const Mask& b) {
    for (int j = 0; j < W; ++j) {
      if (a.w[j] != b.w[j]) return false;
    }
    return true;
  }
  size_t Hash(int32_t stop) const {
    uint64_t h = uint64_t(stop) * 0x9E3779B97F4A7C15ull;
    for (uint64_t x : w) h = (h ^ x) * 0xFF51AFD7ED558CCDull, h ^= h >> 32;
    return size_t(h);
  }
};

// The masks the bound works with, made once per board.
template <int W>
struct Masks {
  static constexpr int32_t kLevels = 12;  // hops of 0..11 swipes; longer ones count as 11
  explicit Masks(const Model& m) {
    const size_t n = size_t(m.classCount), s = m.stops.size();
    moves.resize(m.moves.size());
    for (size_t mv = 0; mv < m.moves.size(); ++mv) {
      for (int32_t c : m.moveClasses[mv]) moves[mv].Set(c);
    }
    unreachable.resize(s);
    petWithin.resize(s * kLevels);
    for (size_t st = 0; st < s; ++st) {
      for (size_t c = 0; c < n; ++c) {
        int32_t r = m.reach[st * n + c];
        if (r >= kFar)
          unreachable[st].Set(int32_t(c));
        else if (r - 1 < kLevels)
          petWithin[(r - 1) * s + st].Set(int32_t(c));
      }
    }
    sharing.resize(n);
    for (const Mask<W>& mv : moves) {
      for (Mask<W> left = mv; !left.Empty();) sharing[left.PopFirst()] |= mv;
    }
    within.resize(n * kLevels);
    outWithin.resize(n * kLevels);
    for (size_t a = 0; a < n; ++a) {
      for (size_t b = 0; b < n; ++b) {
        if (a == b) continue;
        int32_t out = m.between[a * n + b], either = std::min(out, m.between[b * n + a]);
        if (out < kLevels) outWithin[out * n + a].Set(int32_t(b));
        if (either < kLevels) within[either * n + a].Set(int32_t(b));
      }
    }
    // Each level holds the hops of that many swipes or fewer.
    for (int32_t t = 1; t < kLevels; ++t) {
      for (size_t a = 0; a < n; ++a) {
        within[t * n + a] |= within[(t - 1) * n + a];
        outWithin[t * n + a] |= outWithin[(t - 1) * n + a];
      }
      for (size_t st = 0; st < s; ++st) petWithin[t * s + st] |= petWithin[(t - 1) * s + st];
    }
  }
  std::vector<Mask<W>> moves;        // per move, the classes it paints
  std::vector<Mask<W>> unreachable;  // per stop, the classes no swipe from there paints
  std::vector<Mask<W>> sharing;      // per class, the classes some swipe paints with it
  // [t * classes + a]: the classes b with a hop of at most t swipes between them either way /
  // from a to b; [t * stops + st]: the classes the pet at st reaches with at most t swipes of
  // travel.
  std::vector<Mask<W>> within, outWithin, petWithin;
};

template <int W>
class Search {
 public:
  Search(const Model& m, const Masks<W>& masks, const Pattern* pattern, size_t maxStates,
         size_t maxExpanded)
      : m_(m), masks_(masks), pattern_(pattern), maxStates_(maxStates), maxExpanded_(maxExpanded) {}

  // False when it stopped at `maxExpanded` without an answer.
  bool Run(ExactSlideResult& r) {
    Mask<W> all;
    for (int32_t c = 0; c < m_.classCount; ++c) all.Set(c);
    const int32_t h0 = Bound(0, all, true);
    r.rootBound = h0;
    if (h0 >= kFar) {
      r.status = ExactSlideResult::Status::Unsolvable;
      return true;
    }
    Add(0, all, 0, h0);
    size_t expanded = 0;
    while (!open_.empty()) {
      const Open e = Pop();
      if (e.g != nodes_[e.node].g) continue;  // reached again more cheaply since
      if (!nodes_[e.node].full) {
        // Its travel bound is worked out only now that it comes up.
        Node& n = nodes_[e.node];
        n.full = true;
        const int32_t h = Bound(n.stop, n.unpainted, true);
        if (h > n.h) {
          n.h = h;
          Push({e.g + h, e.g, e.node});
          continue;
        }
      }
      ++r.expanded;
      const Mask<W> unpainted = nodes_[e.node].unpainted;
      if (unpainted.Empty()) {
        Finish(r, e.g);
        return true;
      }
      if (++expanded > maxExpanded_) {
        r.states += nodes_.size();
        return false;
      }
      const int32_t g = e.g + 1;
      const int32_t stop = nodes_[e.node].stop;
      for (int32_t mv = m_.firstMove[stop]; mv < m_.firstMove[stop + 1]; ++mv) {
        const Mask<W> next = unpainted.Without(masks_.moves[mv]);
        const int32_t to = m_.moves[mv].to;
        const int32_t found = Find(to, next);
        if (found >= 0 && nodes_[found].g <= g) continue;
        if (found >= 0) {
          nodes_[found].g = g;
          Push({g + nodes_[found].h, g, found});
          continue;
        }
        const int32_t h = Bound(to, next, false);
        if (h >= kFar) continue;  // some class can never be painted from there
        if (nodes_.size() >= maxStates_) {
          r.status = ExactSlideResult::Status::GaveUp;
          r.states += nodes_.size();
          return true;
        }
        Add(to, next, g, h);
      }
    }
    r.status = ExactSlideResult::Status::Unsolvable;
    r.states += nodes_.size();
    return true;
  }

 private:
  struct Node {
    Mask<W> unpainted;
    int32_t stop, g, h;
    bool full;           // h counts the travel too
    int32_t failedLeft;  // FirstPath found no path from here with this many swipes left
  };
  struct Open {
    int32_t f, g, node;
  };

  // Swipes still needed at least: kFar when some class can no longer be painted. The larger of
  // the table's exact count for its classes and a greedy set I of unpainted classes no two of
  // which one swipe paints: a swipe each, plus the travel between them.
  int32_t Bound(int32_t stop, const Mask<W>& unpainted, bool travel) const {
    if (unpainted.Meets(masks_.unreachable[stop])) return kFar;
    if (unpainted.Empty()) return 0;
    int32_t h = travel || !pattern_ ? Apart(stop, unpainted) : 0;
    if (pattern_) {
      const uint64_t subset = unpainted.w[0] & ((uint64_t(1) << pattern_->size) - 1);
      h = std::max<int32_t>(h, pattern_->swipes[subset * pattern_->wide + size_t(stop)]);
    }
    return h;
  }

  // The travel of a walk from the pet through one painting swipe of each class of I is at least
  // the minimum spanning tree of the shortest hops between them (either way round) with the pet
  // as one more node: with whole hops, the sum over t of the pieces left joining only hops of at
  // most t swipes, less one. The shortest hop out of each class of I, all but the largest, is a
  // second bound on the same travel.
  int32_t Apart(int32_t stop, const Mask<W>& unpainted) const {
    constexpr int32_t kLevels = Masks<W>::kLevels;
    const size_t n = size_t(m_.classCount), s = m_.stops.size();
    const int32_t* reach = &m_.reach[size_t(stop) * n];
    Mask<W> set, left = unpainted;
    int32_t k = 0, first = kFar;
    while (!left.Empty()) {
      const int32_t c = left.First();
      set.Set(c);
      ++k;
      first = std::min(first, reach[c] - 1);
      left = left.Without(masks_.sharing[c]);
    }
    if (k == 1) return k + first;
    int32_t outSum = 0, outMax = 0;
    for (Mask<W> each = set; !each.Empty();) {
      const int32_t a = each.PopFirst();
      int32_t t = 0;
      while (t < kLevels - 1 && !masks_.outWithin[t * n + a].Meets(set)) ++t;
      outSum += t, outMax = std::max(outMax, t);
    }
    int32_t tree = 0;
    for (int32_t t = 0; t < kLevels - 1; ++t) {
      Mask<W> rest = set, reached = set & masks_.petWithin[t * s + size_t(stop)];
      rest = rest.Without(reached);
      int32_t pieces = 1;
      for (;;) {
        while (!reached.Empty()) {
          const Mask<W> next = rest & masks_.within[t * n + size_t(reached.PopFirst())];
          rest = rest.Without(next);
          reached |= next;
        }
        if (rest.Empty()) break;
        ++pieces;
        reached.Set(rest.PopFirst());
      }
      if (pieces == 1) break;
      tree += pieces - 1;
    }
    return k + std::max(tree, first + outSum - outMax);
  }

  int32_t Find(int32_t stop, const Mask<W>& mask) const {
    if (slots_.empty()) return -1;
    const size_t mod = slots_.size() - 1;
    for (size_t k = mask.Hash(stop) & mod;; k = (k + 1) & mod) {
      const int32_t id = slots_[k];
      if (id < 0) return -1;
      if (nodes_[id].stop == stop && nodes_[id].unpainted == mask) return id;
    }
  }

  // The open list orders by one key: lowest f first; among equals the deepest, then the oldest.
  void Push(Open e) {
    open_.push_back(uint64_t(e.f) << 48 | uint64_t(0xFFFF - e.g) << 32 | uint32_t(e.node));
    std::push_heap(open_.begin(), open_.end(), std::greater<>());
  }
  Open Pop() {
    std::pop_heap(open_.begin(), open_.end(), std::greater<>());
    const uint64_t key = open_.back();
    open_.pop_back();
    return {int32_t(key >> 48), 0xFFFF - int32_t((key >> 32) & 0xFFFF), int32_t(uint32_t(key))};
  }

  void Add(int32_t stop, const Mask<W>& mask, int32_t g, int32_t h) {
    const int32_t id = Store(stop, mask, g, h, g == 0);  // the root's bound counts the travel
    Push({g + h, g, id});
  }

  int32_t Store(int32_t stop, const Mask<W>& mask, int32_t g, int32_t h, bool full) {
    if ((nodes_.size() + 1) * 2 > slots_.size()) Grow();
    const int32_t id = int32_t(nodes_.size());
    nodes_.push_back({mask, stop, g, h, full, -1});
    Place(id);
    return id;
  }

  void Place(int32_t id) {
    const size_t mod = slots_.size() - 1;
    size_t k = nodes_[id].unpainted.Hash(nodes_[id].stop) & mod;
    while (slots_[k] >= 0) k = (k + 1) & mod;
    slots_[k] = id;
  }

  void Grow() {
    slots_.assign(std::max<size_t>(1024, slots_.size() * 2), -1);
    for (int32_t id = 0; id < int32_t(nodes_.size()); ++id) Place(id);
  }

  // The search proved `swipes` the fewest; the path returned is the first of that many swipes in
  // move order (each stop's moves in direction order), not the one the search happened to take,
  // so it is one and the same path whatever the open list's order, bound or tables.
  void Finish(ExactSlideResult& r, int32_t swipes) {
    r.status = ExactSlideResult::Status::Solved;
    r.states += nodes_.size();
    Mask<W> all;
    for (int32_t c = 0; c < m_.classCount; ++c) all.Set(c);
    std::vector<Step> steps{{0, all}};
    FirstPath(steps, swipes, swipes);
    r.swipes = int32_t(steps.size()) - 1;
    for (const Step& s : steps) r.path.push_back(m_.stops[s.stop]);
    // The traps along the way: moves after which some class can never be painted.
    for (size_t k = 0; k + 1 < steps.size(); ++k) {
      const Step& n = steps[k];
      for (int32_t mv = m_.firstMove[n.stop]; mv < m_.firstMove[n.stop + 1]; ++mv) {
        ++r.choices;
        r.trapMoves +=
            n.unpainted.Without(masks_.moves[mv]).Meets(masks_.unreachable[m_.moves[mv].to]);
      }
    }
  }

  struct Step {
    int32_t stop;
    Mask<W> unpainted;
  };
  // Depth first in move order from steps.back(), with `left` of the `swipes` still to paint the
  // rest; true with the path appended. It reuses what the search stored: a state on a shortest
  // path is reached in the fewest swipes it can be, so one the search reached sooner is passed
  // over, and so is one that failed with as many swipes left or whose bound exceeds them.
  bool FirstPath(std::vector<Step>& steps, int32_t swipes, int32_t left) {
    const Step at = steps.back();
    if (at.unpainted.Empty()) return true;
    if (left == 0) return false;
    const int32_t g = swipes - left;
    int32_t id = Find(at.stop, at.unpainted);
    if (id < 0) {
      id = Store(at.stop, at.unpainted, g, Bound(at.stop, at.unpainted, true), true);
    } else if (!nodes_[id].full) {
      nodes_[id].full = true;
      nodes_[id].h = std::max(nodes_[id].h, Bound(at.stop, at.unpainted, true));
    }
    Node& n = nodes_[id];
    if (n.g < g || n.h > left || n.failedLeft >= left) return false;
    n.g = g;
    for (int32_t mv = m_.firstMove[at.stop]; mv < m_.firstMove[at.stop + 1]; ++mv) {
      steps.push_back({m_.moves[mv].to, at.unpainted.Without(masks_.moves[mv])});
      if (FirstPath(steps, swipes, left - 1)) return true;
      steps.pop_back();
    }
    nodes_[id].failedLeft = left;  // the node may have moved as the table grew
    return false;
  }

  const Model& m_;
  const Masks<W>& masks_;
  const Pattern* pattern_;
  size_t maxStates_, maxExpanded_;
  std::vector<Node> nodes_;
  std::vector<int32_t> slots_;
  std::vector<uint64_t> open_;
};

// Searches with a table of more classes each time the last one needs too many expansions: two
// more classes cost the table about four times the work, and save far more than that on a board
// that needs them. Each tier starts afresh.
struct Tier {
  int32_t tableClasses;
  size_t maxExpanded;
};
constexpr Tier kTiers[] = {{11, 1500}, {14, 8000}, {16, ~size_t(0)}};
constexpr size_t kTableBytes = size_t(4) << 20;

template <int W>
ExactSlideResult Solve(const Model& m, const ExactSlideOptions& options) {
  ExactSlideResult r;
  const Masks<W> masks(m);
  const size_t wide = Pattern::Wide(m.stops.size());
  for (const Tier& tier : kTiers) {
    int32_t size = std::min(tier.tableClasses, m.classCount);
    while (size > 0 && (wide << size) > kTableBytes) --size;
    const Pattern pattern = BuildPattern(m, size);
    const bool last = &tier == std::end(kTiers) - 1 || size == m.classCount;
    Search<W> search(m, masks, &pattern, options.maxStates, last ? ~size_t(0) : tier.maxExpanded);
    if (search.Run(r)) break;
  }
  return r;
}

// The state of play a board describes: the pet on the start, its star collected with the rest.
SlideState StateOf(const SlideBoard& board) {
  SlideState s{board.start, board.collected, 0};
  s.collected.Set(board.start, 1);
  return s;
}

Model BuildModel(const SlideBoard& board) {
  Model m;
  std::vector<Crossing> crossings;
  BuildMoves(board, m, crossings);
  BuildClasses(m, crossings);
  BuildDistances(m);
  Renumber(m, ChooseOrder(m, std::end(kTiers)[-1].tableClasses));
  return m;
}

}  // namespace

SlideBoard BoardFromTiles(const std::vector<TilePosition>& tiles) {
  SlideBoard b;
  for (const auto& t : tiles) b.grid.Set(PositionToCell(t.x, t.y), 1);
  if (!tiles.empty()) b.start = PositionToCell(tiles[0].x, tiles[0].y);
  return b;
}

bool EveryTilePaintable(const SlideBoard& board) {
  if (board.grid.At(board.start) == 0) return false;
  return !TileOutOfReach(board.grid, StateOf(board));
}

ExactSlideResult SolveExactSlide(const SlideBoard& board, const ExactSlideOptions& options) {
  ExactSlideResult r;
  if (!EveryTilePaintable(board)) return r;
  Model m = BuildModel(board);
  ExactSlideResult out;
  if (m.classCount <= 64) {
    out = Solve<1>(m, options);
  } else if (m.classCount <= 128) {
    out = Solve<2>(m, options);
  } else if (m.classCount <= 256) {
    out = Solve<4>(m, options);
  } else {
    // More classes than interior cells: not a board the loader accepts.
    out.status = ExactSlideResult::Status::GaveUp;
  }
  out.tiles = m.tileCount;
  out.classes = m.classCount;
  out.stops = int32_t(m.stops.size());
  return out;
}

StarsLeft ProveStarsLeft(const SlideBoard& board, size_t maxStates) {
  switch (SolveExactSlide(board, {.maxStates = maxStates}).status) {
    case ExactSlideResult::Status::Solved:
      return StarsLeft::Collectable;
    case ExactSlideResult::Status::Unsolvable:
      return StarsLeft::Stuck;
    case ExactSlideResult::Status::GaveUp:
      break;
  }
  return StarsLeft::Unknown;
}

}  // namespace sp

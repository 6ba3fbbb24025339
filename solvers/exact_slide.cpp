#include "solvers/exact_slide.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <map>

namespace sp {

namespace {

constexpr int32_t kFar = std::numeric_limits<int32_t>::max() / 4;

struct Move {
  int32_t from = 0, to = 0;
};

// Everything about a board that does not depend on which tiles are painted.
struct Model {
  std::vector<Cell> stops;                      // cells the pet can stop on; 0 is the start
  std::vector<Move> moves;                      // every slide from every stop
  std::vector<std::vector<int32_t>> movesFrom;  // per stop, its moves in direction order
  std::vector<std::vector<int32_t>> paints;     // per move, the tiles it crosses
  int32_t tileCount = 0;
  bool paintable = true;

  int32_t classCount = 0;
  std::vector<std::vector<int32_t>> moveClasses;  // per move, the classes it paints
  std::vector<uint64_t> classMoves;               // per class, its moves as a bit set
  size_t moveWords = 0;
  std::vector<int32_t> classOrder;  // fewest moves first, for the bound's greedy pick
  std::vector<int32_t> reach;       // [stop * classCount + class]: swipes until it is painted
  // [a * classCount + b]: the fewest swipes between a swipe that paints a and one that paints b.
  std::vector<int32_t> between;
};

Model BuildModel(const SlideBoard& board) {
  Model m;
  std::array<std::array<int32_t, kGridSize>, kGridSize> stopId, tileId;
  for (auto& row : stopId) row.fill(-1);
  for (auto& row : tileId) row.fill(-1);
  for (int32_t i = 0; i < kGridSize; ++i) {
    for (int32_t j = 0; j < kGridSize; ++j) {
      if (board.grid.v[i][j] != 0 && !(Cell{i, j} == board.start)) tileId[i][j] = m.tileCount++;
    }
  }
  m.stops.push_back(board.start);
  stopId[board.start.i][board.start.j] = 0;
  for (size_t k = 0; k < m.stops.size(); ++k) {
    m.movesFrom.emplace_back();
    for (int32_t dir = kUp; dir <= kRight; ++dir) {
      SlideResult r{m.stops[k], false};
      QuerySlide(board.grid, m.stops[k], dir, r);
      if (!r.check_Value_1) continue;
      Cell e = r.info_Last;
      if (stopId[e.i][e.j] < 0) {
        stopId[e.i][e.j] = int32_t(m.stops.size());
        m.stops.push_back(e);
      }
      std::vector<int32_t> crossed;
      int32_t di = (e.i > m.stops[k].i) - (e.i < m.stops[k].i);
      int32_t dj = (e.j > m.stops[k].j) - (e.j < m.stops[k].j);
      for (Cell c = m.stops[k]; !(c == e);) {
        c = {c.i + di, c.j + dj};
        if (tileId[c.i][c.j] >= 0) crossed.push_back(tileId[c.i][c.j]);
      }
      m.movesFrom[k].push_back(int32_t(m.moves.size()));
      m.moves.push_back({int32_t(k), stopId[e.i][e.j]});
      m.paints.push_back(std::move(crossed));
    }
  }

  // Each tile's move set; equal sets make one class, and a set that contains another is dropped.
  m.moveWords = (m.moves.size() + 63) / 64;
  std::vector<std::vector<uint64_t>> tileMoves(m.tileCount, std::vector<uint64_t>(m.moveWords));
  for (size_t mv = 0; mv < m.moves.size(); ++mv) {
    for (int32_t t : m.paints[mv]) tileMoves[t][mv / 64] |= uint64_t(1) << (mv % 64);
  }
  std::map<std::vector<uint64_t>, int32_t> seen;
  std::vector<std::vector<uint64_t>> sets;
  std::vector<int32_t> classOfTile(m.tileCount);
  for (int32_t t = 0; t < m.tileCount; ++t) {
    bool none =
        std::all_of(tileMoves[t].begin(), tileMoves[t].end(), [](uint64_t w) { return !w; });
    if (none) m.paintable = false;
    auto [it, fresh] = seen.try_emplace(tileMoves[t], int32_t(sets.size()));
    if (fresh) sets.push_back(tileMoves[t]);
    classOfTile[t] = it->second;
  }
  if (!m.paintable) return m;
  auto contains = [&](const std::vector<uint64_t>& big, const std::vector<uint64_t>& small) {
    for (size_t w = 0; w < m.moveWords; ++w) {
      if ((small[w] & ~big[w]) != 0) return false;
    }
    return true;
  };
  std::vector<int32_t> keptId(sets.size(), -1);
  for (size_t a = 0; a < sets.size(); ++a) {
    bool dominated = false;
    for (size_t b = 0; b < sets.size() && !dominated; ++b) {
      dominated = b != a && contains(sets[a], sets[b]);
    }
    if (!dominated) {
      keptId[a] = m.classCount++;
      m.classMoves.insert(m.classMoves.end(), sets[a].begin(), sets[a].end());
    }
  }
  m.moveClasses.assign(m.moves.size(), {});
  for (size_t mv = 0; mv < m.moves.size(); ++mv) {
    for (int32_t t : m.paints[mv]) {
      int32_t c = keptId[classOfTile[t]];
      auto& list = m.moveClasses[mv];
      if (c >= 0 && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    }
  }
  std::vector<int32_t> moveCount(m.classCount);
  for (int32_t c = 0; c < m.classCount; ++c) {
    for (size_t w = 0; w < m.moveWords; ++w) {
      moveCount[c] += std::popcount(m.classMoves[c * m.moveWords + w]);
    }
    m.classOrder.push_back(c);
  }
  std::stable_sort(m.classOrder.begin(), m.classOrder.end(),
                   [&](int32_t a, int32_t b) { return moveCount[a] < moveCount[b]; });

  // Swipes from each stop to each stop, then to the first swipe that paints each class.
  size_t s = m.stops.size();
  std::vector<int32_t> dist(s * s, kFar);
  std::vector<int32_t> queue;
  for (size_t from = 0; from < s; ++from) {
    queue.assign(1, int32_t(from));
    dist[from * s + from] = 0;
    for (size_t q = 0; q < queue.size(); ++q) {
      int32_t u = queue[q];
      for (int32_t mv : m.movesFrom[u]) {
        int32_t v = m.moves[mv].to;
        if (dist[from * s + v] == kFar) {
          dist[from * s + v] = dist[from * s + u] + 1;
          queue.push_back(v);
        }
      }
    }
  }
  m.reach.assign(s * m.classCount, kFar);
  for (size_t mv = 0; mv < m.moves.size(); ++mv) {
    for (int32_t c : m.moveClasses[mv]) {
      for (size_t st = 0; st < s; ++st) {
        int32_t d = dist[st * s + m.moves[mv].from];
        if (d < kFar)
          m.reach[st * m.classCount + c] = std::min(m.reach[st * m.classCount + c], d + 1);
      }
    }
  }
  std::vector<std::vector<int32_t>> classMoveList(m.classCount);
  for (size_t mv = 0; mv < m.moves.size(); ++mv) {
    for (int32_t c : m.moveClasses[mv]) classMoveList[c].push_back(int32_t(mv));
  }
  m.between.assign(size_t(m.classCount) * m.classCount, kFar);
  for (int32_t a = 0; a < m.classCount; ++a) {
    for (int32_t b = 0; b < m.classCount; ++b) {
      int32_t best = kFar;
      for (int32_t ma : classMoveList[a]) {
        for (int32_t mb : classMoveList[b])
          best = std::min(best, dist[m.moves[ma].to * s + m.moves[mb].from]);
      }
      m.between[size_t(a) * m.classCount + b] = best;
    }
  }
  return m;
}

template <int W>
struct Mask {
  std::array<uint64_t, W> w{};
  bool Has(int32_t c) const { return (w[c / 64] >> (c % 64)) & 1; }
  bool Empty() const {
    for (uint64_t x : w) {
      if (x) return false;
    }
    return true;
  }
  friend bool operator==(const Mask&, const Mask&) = default;
  size_t Hash(int32_t stop) const {
    uint64_t h = uint64_t(stop) * 0x9E3779B97F4A7C15ull;
    for (uint64_t x : w) h = (h ^ x) * 0xFF51AFD7ED558CCDull, h ^= h >> 32;
    return size_t(h);
  }
};

template <int W>
class Search {
 public:
  Search(const Model& m, const ExactSlideOptions& o) : m_(m), options_(o) {
    used_.resize(m.moveWords);
    nodes_.reserve(options_.maxStates);  // pages are touched only as states are stored
    moveMasks_.resize(m.moves.size());
    for (size_t mv = 0; mv < m.moves.size(); ++mv) {
      for (int32_t c : m.moveClasses[mv]) moveMasks_[mv].w[c / 64] |= uint64_t(1) << (c % 64);
    }
  }

  ExactSlideResult Run() {
    ExactSlideResult r;
    Mask<W> all;
    for (int32_t c = 0; c < m_.classCount; ++c) all.w[c / 64] |= uint64_t(1) << (c % 64);
    int32_t h0 = Bound(0, all);
    r.rootBound = h0;
    if (h0 >= kFar) return r;
    Add(0, all, 0, -1, h0);
    while (!open_.empty()) {
      std::pop_heap(open_.begin(), open_.end(), Later);
      Open e = open_.back();
      open_.pop_back();
      if (e.g != nodes_[e.node].g) continue;  // reached again more cheaply since
      ++r.expanded;
      const Mask<W> unpainted = nodes_[e.node].unpainted;
      if (unpainted.Empty()) return Finish(r, e.node);
      const int32_t g = e.g + 1;
      for (int32_t mv : m_.movesFrom[nodes_[e.node].stop]) {
        Mask<W> next = unpainted;
        for (int j = 0; j < W; ++j) next.w[j] &= ~moveMasks_[mv].w[j];
        int32_t to = m_.moves[mv].to;
        int32_t found = Find(to, next);
        if (found >= 0 && nodes_[found].g <= g) continue;
        if (found >= 0) {
          nodes_[found].g = g;
          nodes_[found].parent = e.node;
          open_.push_back({g + nodes_[found].h, g, found});
          std::push_heap(open_.begin(), open_.end(), Later);
          continue;
        }
        int32_t h = Bound(to, next);
        if (h >= kFar) continue;  // some class can never be painted from there
        if (nodes_.size() >= options_.maxStates) {
          r.status = ExactSlideResult::Status::GaveUp;
          r.states = nodes_.size();
          return r;
        }
        Add(to, next, g, e.node, h);
      }
    }
    r.states = nodes_.size();
    return r;
  }

 private:
  struct Node {
    Mask<W> unpainted;
    int32_t stop, g, h, parent;
  };
  struct Open {
    int32_t f, g, node;
  };
  // Heap order: lowest f first; among equals the deepest, then the oldest.
  static bool Later(const Open& a, const Open& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.g != b.g) return a.g < b.g;
    return a.node > b.node;
  }

  // Swipes still needed at least: kFar when some class can no longer be painted. A greedy set I
  // of unpainted classes, no two of which one swipe paints, needs a swipe each plus the travel
  // between those swipes.
  int32_t Bound(int32_t stop, const Mask<W>& unpainted) {
    if (unpainted.Empty()) return 0;
    const int32_t* reach = &m_.reach[size_t(stop) * m_.classCount];
    for (int32_t c = 0; c < m_.classCount; ++c) {
      if (unpainted.Has(c) && reach[c] >= kFar) return kFar;
    }
    std::fill(used_.begin(), used_.end(), 0);
    apart_.clear();
    for (int32_t c : m_.classOrder) {
      if (!unpainted.Has(c)) continue;
      const uint64_t* moves = &m_.classMoves[size_t(c) * m_.moveWords];
      bool shares = false;
      for (size_t w = 0; w < m_.moveWords && !shares; ++w) shares = (moves[w] & used_[w]) != 0;
      if (shares) continue;
      for (size_t w = 0; w < m_.moveWords; ++w) used_[w] |= moves[w];
      apart_.push_back(c);
    }
    int32_t k = int32_t(apart_.size());
    if (k == 1) return reach[apart_[0]];
    // The walk from the pet through one painting swipe of each class of I spans them, so its
    // travel is at least their minimum spanning tree under the shortest hops between classes
    // (either way round), the pet's own cell being one more node. The shortest hop out of each
    // class to another, all but the largest, is a second bound on the same travel.
    const int32_t* between = m_.between.data();
    size_t n = size_t(m_.classCount);
    int32_t outSum = 0, outMax = 0;
    treeCost_.assign(size_t(k), 0);
    inTree_.assign(size_t(k), false);
    for (int32_t x = 0; x < k; ++x) {
      int32_t a = apart_[x], out = kFar;
      for (int32_t b : apart_) {
        if (b != a) out = std::min(out, between[a * n + b]);
      }
      outSum += out, outMax = std::max(outMax, out);
      treeCost_[x] = reach[a] - 1;
    }
    int32_t tree = 0;
    for (int32_t added = 0; added < k; ++added) {
      int32_t next = -1;
      for (int32_t x = 0; x < k; ++x) {
        if (!inTree_[x] && (next < 0 || treeCost_[x] < treeCost_[next])) next = x;
      }
      inTree_[next] = true;
      tree += treeCost_[next];
      int32_t a = apart_[next];
      for (int32_t x = 0; x < k; ++x) {
        if (inTree_[x]) continue;
        int32_t b = apart_[x];
        treeCost_[x] = std::min({treeCost_[x], between[a * n + b], between[b * n + a]});
      }
    }
    int32_t first = kFar;
    for (int32_t a : apart_) first = std::min(first, reach[a] - 1);
    return k + std::max(tree, first + outSum - outMax);
  }

  int32_t Find(int32_t stop, const Mask<W>& mask) const {
    if (slots_.empty()) return -1;
    size_t mod = slots_.size() - 1;
    for (size_t k = mask.Hash(stop) & mod;; k = (k + 1) & mod) {
      int32_t id = slots_[k];
      if (id < 0) return -1;
      if (nodes_[id].stop == stop && nodes_[id].unpainted == mask) return id;
    }
  }

  void Add(int32_t stop, const Mask<W>& mask, int32_t g, int32_t parent, int32_t h) {
    if ((nodes_.size() + 1) * 2 > slots_.size()) Grow();
    int32_t id = int32_t(nodes_.size());
    nodes_.push_back({mask, stop, g, h, parent});
    Place(id);
    open_.push_back({g + h, g, id});
    std::push_heap(open_.begin(), open_.end(), Later);
  }

  void Place(int32_t id) {
    size_t mod = slots_.size() - 1;
    size_t k = nodes_[id].unpainted.Hash(nodes_[id].stop) & mod;
    while (slots_[k] >= 0) k = (k + 1) & mod;
    slots_[k] = id;
  }

  void Grow() {
    slots_.assign(std::max<size_t>(1024, slots_.size() * 2), -1);
    for (int32_t id = 0; id < int32_t(nodes_.size()); ++id) Place(id);
  }

  ExactSlideResult Finish(ExactSlideResult& r, int32_t goal) {
    r.status = ExactSlideResult::Status::Solved;
    r.states = nodes_.size();
    std::vector<int32_t> chain;
    for (int32_t id = goal; id >= 0; id = nodes_[id].parent) chain.push_back(id);
    std::reverse(chain.begin(), chain.end());
    r.swipes = int32_t(chain.size()) - 1;
    for (int32_t id : chain) r.path.push_back(m_.stops[nodes_[id].stop]);
    // The traps along the way: moves after which some class can never be painted.
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
      const Node& n = nodes_[chain[k]];
      for (int32_t mv : m_.movesFrom[n.stop]) {
        Mask<W> next = n.unpainted;
        for (int j = 0; j < W; ++j) next.w[j] &= ~moveMasks_[mv].w[j];
        ++r.choices;
        if (Bound(m_.moves[mv].to, next) >= kFar) ++r.trapMoves;
      }
    }
    return r;
  }

  const Model& m_;
  ExactSlideOptions options_;
  std::vector<Mask<W>> moveMasks_;
  std::vector<uint64_t> used_;
  std::vector<int32_t> apart_;
  std::vector<int32_t> treeCost_;
  std::vector<bool> inTree_;
  std::vector<Node> nodes_;
  std::vector<int32_t> slots_;
  std::vector<Open> open_;
};

}  // namespace

SlideBoard BoardFromTiles(const std::vector<TilePosition>& tiles) {
  SlideBoard b;
  for (const auto& t : tiles) b.grid.Set(PositionToCell(t.x, t.y), 1);
  if (!tiles.empty()) b.start = PositionToCell(tiles[0].x, tiles[0].y);
  return b;
}

bool EveryTilePaintable(const SlideBoard& board) {
  if (board.grid.At(board.start) == 0) return false;
  return BuildModel(board).paintable;
}

ExactSlideResult SolveExactSlide(const SlideBoard& board, const ExactSlideOptions& options) {
  ExactSlideResult r;
  if (board.grid.At(board.start) == 0) return r;
  Model m = BuildModel(board);
  ExactSlideResult out;
  if (!m.paintable) {
    out = r;
  } else if (m.classCount <= 64) {
    out = Search<1>(m, options).Run();
  } else if (m.classCount <= 128) {
    out = Search<2>(m, options).Run();
  } else if (m.classCount <= 256) {
    out = Search<4>(m, options).Run();
  } else {
    // More classes than interior cells: not a board the loader accepts.
    out.status = ExactSlideResult::Status::GaveUp;
  }
  out.tiles = m.tileCount;
  out.classes = m.classCount;
  out.stops = int32_t(m.stops.size());
  return out;
}

}  // namespace sp

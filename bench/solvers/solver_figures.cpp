// Figures of the design-time solvers, printed as plain lines:
//   solve      the slide solver's automatic run on every level of the main pack, log written to
//              /dev/null, CPU in process (and, with --design, the starpaw-design processes,
//              and as many that only start and exit, what the processes cost before any work);
//   exact      the exact solver on the pack and on random 70-tile boards: median, p99, worst;
//   stuck      the stuck notice's proof (ProveStarsLeft within kStuckProofStates) over the game
//              states reachable on every level of the main pack: median, p99, worst, and the
//              share of the dead states it proves within its budget;
//   walk       the cat-grid walk's first-path mode against the plain search;
// then one "figure" line per goal, the figure over its goal, as bench/run prints its ratios.
// Usage: starpaw-solver-figures [--pack FILE] [--settings FILE] [--design BINARY] [--boards N]
//                               [--stuck-cap STATES]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "levels/layout_rules.h"
#include "levels/pack_loader.h"
#include "scenes/settings.h"
#include "solvers/exact_slide.h"
#include "solvers/grid_walk.h"
#include "solvers/grid_walk_first.h"
#include "solvers/slide_solver.h"
#include "tools/line_writer.h"

extern char** environ;

namespace sp {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// CPU time of this thread: the machine may be busy, and wall time would count the others.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

struct Spread {
  double median = 0, p99 = 0, worst = 0;
};
Spread SpreadOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back()};
}

// The goals' figures, printed last as bench/run prints its own: a figure over its goal.
struct Figures {
  struct Line {
    std::string what, unit;
    double value, goal;
    bool atLeast;
  };
  std::vector<Line> lines;
  void Add(std::string what, double value, double goal, std::string unit, bool atLeast = false) {
    lines.push_back({std::move(what), std::move(unit), value, goal, atLeast});
  }
  void Print() const {
    for (const Line& l : lines) {
      double r = l.value / l.goal;
      bool met = l.atLeast ? r >= 1 : r <= 1;
      std::printf("figure %s / goal: %.3g (%.4g%s / %.4g%s, goal %s 1%s)\n", l.what.c_str(), r,
                  l.value, l.unit.c_str(), l.goal, l.unit.c_str(),
                  l.atLeast ? ">=" : "<=", met ? "" : ", missed");
    }
  }
};

// Runs `design` once per argument list, output to /dev/null; the children's CPU seconds, or -1
// when it cannot be run.
double SpawnAll(const std::string& design, const std::vector<std::vector<std::string>>& runs) {
  double child0 = CpuSeconds(RUSAGE_CHILDREN);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  bool ran = true;
  for (const auto& args : runs) {
    std::vector<char*> argv{const_cast<char*>(design.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, design.c_str(), &io, nullptr, argv.data(), environ) != 0) {
      ran = false;
      break;
    }
    int status;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&io);
  return ran ? CpuSeconds(RUSAGE_CHILDREN) - child0 : -1;
}

void Solve(const D_Map_Hint& pack, const Settings& s, const std::string& design,
           const std::string& packPath, Figures& figures) {
  std::ofstream devnull("/dev/null", std::ios::binary);
  double cpu0 = CpuSeconds(RUSAGE_SELF);
  auto t0 = Clock::now();
  for (const auto& level : pack.list_Design_Map) {
    LineWriter lines(devnull);
    Algorithm a([&lines](std::string_view l) { lines.Line(l); });
    for (const auto& p : level.list) {
      SlideTile t;
      t.x = p.x;
      t.y = p.y;
      a.transBtn.level.tiles.push_back(t);
    }
    a.number_ThuatToan = s.algorithm.capNumbering;
    a.number_ThuatToan_TimDuong = s.algorithm.capWalk;
    a.number_ThuatToan_List_Cay_Nhi_Phan = s.algorithm.capTree;
    a.number_ThuatToan_Lui = s.algorithm.capReadback;
    a.Start();
  }
  std::printf("solve: %zu levels in process: %.3f s CPU, %.3f s wall\n",
              pack.list_Design_Map.size(), CpuSeconds(RUSAGE_SELF) - cpu0, Ms(t0) / 1000);
  if (design.empty()) return;
  const size_t levels = pack.list_Design_Map.size();
  std::vector<std::vector<std::string>> solves, starts;
  for (size_t k = 1; k <= levels; ++k) {
    solves.push_back({"solve", packPath, "--level", std::to_string(k)});
    // A pack that is not there: the process starts, fails to open it and exits.
    starts.push_back({"solve", packPath + ".none", "--level", std::to_string(k)});
  }
  t0 = Clock::now();
  double cpu = SpawnAll(design, solves);
  double wall = Ms(t0) / 1000;
  if (cpu < 0) {
    std::printf("solve: cannot run %s\n", design.c_str());
    return;
  }
  double startCpu = SpawnAll(design, starts);
  std::printf(
      "solve: %zu starpaw-design processes: %.3f s CPU, %.3f s wall (goal: under 1 s CPU); %zu "
      "that only start and exit: %.3f s CPU\n",
      levels, cpu, wall, levels, startCpu);
  figures.Add(std::to_string(levels) + " starpaw-design solve processes, CPU", cpu, 1, " s");
}

struct ExactRun {
  std::vector<double> ms;
  int solved = 0, unsolvable = 0, gaveUp = 0;
  size_t maxStates = 0;
};

void Exact(const std::vector<std::vector<Cell>>& boards, ExactRun& run) {
  for (const auto& tiles : boards) {
    SlideBoard b;
    for (Cell c : tiles) b.grid.Set(c, 1);
    b.start = tiles[0];
    double t0 = ThreadMs();
    ExactSlideResult r = SolveExactSlide(b);
    run.ms.push_back(ThreadMs() - t0);
    run.maxStates = std::max(run.maxStates, r.states);
    run.solved += r.status == ExactSlideResult::Status::Solved;
    run.unsolvable += r.status == ExactSlideResult::Status::Unsolvable;
    run.gaveUp += r.status == ExactSlideResult::Status::GaveUp;
  }
}

void PrintExact(const char* what, const ExactRun& r, Figures* figures) {
  Spread s = SpreadOf(r.ms);
  if (figures) {
    std::string w = std::string("exact solver, ") + what;
    if (w.back() == ':') w.pop_back();
    figures->Add(w + ", median", s.median, 0.5, " ms");
    figures->Add(w + ", p99", s.p99, 40, " ms");
    figures->Add(w + ", worst", s.worst, 500, " ms");
  }
  std::printf(
      "exact: %-34s median %.3f ms, p99 %.2f ms, worst %.2f ms; %d solved, %d unsolvable, %d gave "
      "up; "
      "most states %zu (goals: median <= 0.5 ms, p99 <= 40 ms, worst <= 500 ms)\n",
      what, s.median, s.p99, s.worst, r.solved, r.unsolvable, r.gaveUp, r.maxStates);
}

// Random connected cat-grid shapes; the start is a random cell, the rest numbered row by row.
std::vector<CatTile> CatShape(Random& rng, int size) {
  bool on[9][7] = {};
  std::vector<Cell> cells{{rng.Below(9), rng.Below(7)}};
  on[cells[0].i][cells[0].j] = true;
  while (int(cells.size()) < size) {
    Cell c = cells[rng.Below(int(cells.size()))];
    int d = rng.Below(4);
    c = {c.i + (d == 1) - (d == 0), c.j + (d == 3) - (d == 2)};
    if (c.i < 0 || c.i >= 9 || c.j < 0 || c.j >= 7 || on[c.i][c.j]) continue;
    on[c.i][c.j] = true;
    cells.push_back(c);
  }
  std::vector<CatTile> tiles{{-3.0f + float(cells[0].j), 4.5f - float(cells[0].i)}};
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 7; ++j) {
      if (on[i][j] && !(Cell{i, j} == cells[0]))
        tiles.push_back({-3.0f + float(j), 4.5f - float(i)});
    }
  }
  return tiles;
}

struct WalkRun {
  std::string path;  // the first path text, empty for "KC"
  int64_t calls = 0;
  double ms = 0;
  bool finished = true;  // false: the budget ran out first
};

// The plain search runs on after its first path; the bench stops it there.
struct FirstPathWritten {};

WalkRun Walk(const std::vector<CatTile>& tiles, int32_t budget, bool first) {
  WalkRun r;
  TT* self = nullptr;
  TT tt([&](std::string_view line) {
    if (line.substr(0, 6) == "xxx___") {
      r.calls = self->countTT;
      r.finished = self->countTT <= budget;
      if (!first) throw FirstPathWritten{};
    } else if (line != "KC" && line != "Thêm số Try ngay") {
      r.path = std::string(line);
    }
  });
  self = &tt;
  tt.transBtn.level = tiles;
  tt.numerTry = budget;
  double t0 = ThreadMs();
  try {
    first ? Start_First(tt) : tt.Start();
  } catch (const FirstPathWritten&) {
  }
  r.ms = ThreadMs() - t0;
  if (r.calls == 0) r.calls = tt.countTT;
  return r;
}

void Walks(Random& rng, Figures& figures) {
  // The first-path mode alone on many shapes.
  std::vector<double> ms;
  int64_t most = 0;
  int found = 0, none = 0, imbalanced = 0, imbalancedAtOnce = 0;
  for (int k = 0; k < 600; ++k) {
    auto tiles = CatShape(rng, rng.Between(40, 63));
    WalkRun f = Walk(tiles, 100'000'000, true);
    ms.push_back(f.ms);
    most = std::max(most, f.calls);
    (f.path.empty() ? none : found)++;
    int odd = 0;
    for (auto& t : tiles) odd += (int(4.5f - t.y) + int(t.x + 3.0f)) % 2;
    int even = int(tiles.size()) - odd;
    if (std::abs(odd - even) > 1) {
      ++imbalanced;
      imbalancedAtOnce += f.path.empty() && f.calls == 1;
    }
  }
  Spread s = SpreadOf(ms);
  std::printf(
      "walk --first: 600 random 40-63-cell shapes: median %.4f ms, p99 %.3f ms, worst %.3f ms, "
      "most "
      "calls %lld; %d with a path, %d without; %d of %d colour-imbalanced shapes proven at the "
      "first "
      "call (goals: median <= 0.05 ms, worst <= 5 ms)\n",
      s.median, s.p99, s.worst, (long long)most, found, none, imbalancedAtOnce, imbalanced);
  figures.Add("walk --first, 600 random 40-63-cell shapes, median", s.median, 0.05, " ms");
  figures.Add("walk --first, 600 random 40-63-cell shapes, worst", s.worst, 5, " ms");

  // Against the plain search, stopped at its first path or at its budget.
  std::vector<CatTile> full;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 7; ++j) full.push_back({-3.0f + float(j), 4.5f - float(i)});
  }
  std::vector<std::vector<CatTile>> shapes{full};
  for (int k = 0; k < 12; ++k) shapes.push_back(CatShape(rng, rng.Between(40, 63)));
  const int32_t plainBudget = 200'000'000;
  int same = 0, compared = 0, over1e8 = 0;
  double worstRatio = 1e300;
  for (size_t k = 0; k < shapes.size(); ++k) {
    WalkRun p = Walk(shapes[k], plainBudget, false), f = Walk(shapes[k], plainBudget, true);
    if (p.finished) {
      ++compared;
      same += p.path == f.path;
    }
    double ratio = double(p.calls) / double(std::max<int64_t>(1, f.calls));
    if (p.calls > 100'000'000) {
      ++over1e8;
      worstRatio = std::min(worstRatio, ratio);
    }
    if (k == 0 || k < 6) {
      std::printf(
          "walk: %s%zu cells: plain %s%lld calls %.1f ms, --first %lld calls %.3f ms: %.0fx fewer "
          "calls, %.0fx less time\n",
          k == 0 ? "full 9 x 7 grid, " : "", shapes[k].size(), p.finished ? "" : "over ",
          (long long)p.calls, p.ms, (long long)f.calls, f.ms, ratio, p.ms / std::max(f.ms, 1e-6));
    }
  }
  std::printf(
      "walk: %zu shapes: same first path on %d of the %d the plain search finished within %d "
      "calls; "
      "%d needed over 1e8 plain calls, the smallest ratio among them %.0fx (goal >= 1e4)\n",
      shapes.size(), same, compared, plainBudget, over1e8, over1e8 ? worstRatio : 0.0);
  if (over1e8) {
    figures.Add("walk, plain calls / --first calls where the plain search needs over 1e8, smallest",
                worstRatio, 1e4, "", true);
  }
}

}  // namespace
}  // namespace sp

namespace sp {

// The states a player can reach on a level (pet cell, stars collected), breadth first from the
// start, at most `cap` of them; the stuck proof is timed on each one not yet won.
struct StuckRun {
  std::vector<double> ms;
  size_t states = 0, dead = 0, deadProven = 0, undecided = 0, cappedLevels = 0;
  size_t provenStuckWrongly = 0;
};

void StuckLevel(const std::vector<Cell>& tiles, size_t cap, StuckRun& run) {
  SlideBoard board;
  for (Cell c : tiles) board.grid.Set(c, 1);
  board.start = tiles[0];
  // A state's key: the pet's cell, then one character per tile, '1' once collected.
  auto key = [&](Cell pet, const Grid& collected) {
    std::string k{char(pet.i), char(pet.j)};
    for (Cell c : tiles) k += collected.At(c) ? '1' : '0';
    return k;
  };
  std::vector<SlideState> queue{StartState(board.start)};
  std::map<std::string, bool> seen;
  seen[key(board.start, queue[0].collected)] = true;
  for (size_t q = 0; q < queue.size(); ++q) {
    const SlideState s = queue[q];
    if (AllCollected(board.grid, s)) continue;
    SlideBoard b = board;
    b.start = s.pet;
    b.collected = s.collected;
    const double t0 = ThreadMs();
    const StarsLeft verdict = ProveStarsLeft(b, kStuckProofStates);
    run.ms.push_back(ThreadMs() - t0);
    ++run.states;
    // The truth, from a search 50 times larger.
    const StarsLeft truth =
        verdict == StarsLeft::Unknown ? ProveStarsLeft(b, 50 * kStuckProofStates) : verdict;
    if (truth == StarsLeft::Stuck) ++run.dead, run.deadProven += verdict == StarsLeft::Stuck;
    if (truth == StarsLeft::Unknown) ++run.undecided;
    if (truth == StarsLeft::Collectable && verdict == StarsLeft::Stuck) ++run.provenStuckWrongly;
    for (Dir d : kSwipeDirs) {
      const SlideState next = Swipe(board.grid, s, d);
      if (next.swipes == s.swipes) continue;
      std::string k = key(next.pet, next.collected);
      if (seen.count(k)) continue;
      if (queue.size() >= cap) {
        ++run.cappedLevels;
        return;
      }
      seen[k] = true;
      queue.push_back(next);
    }
  }
}

void PrintStuck(const StuckRun& r, Figures& figures) {
  Spread s = SpreadOf(r.ms);
  const double share = r.dead ? 100.0 * double(r.deadProven) / double(r.dead) : 100;
  std::printf(
      "stuck: main pack, %zu reachable states not won (%zu levels cut at the state cap): proof "
      "median %.3f ms, p99 %.2f ms, worst %.2f ms; %zu dead, %zu of them proven within %zu "
      "states (%.1f %%); %zu undecided by a 50x search; %zu winnable shown as stuck (goal 0)\n",
      r.states, r.cappedLevels, s.median, s.p99, s.worst, r.dead, r.deadProven, kStuckProofStates,
      share, r.undecided, r.provenStuckWrongly);
  figures.Add("stuck proof, main pack states, p99", s.p99, 4, " ms");
  figures.Add("stuck proof, main pack states, worst", s.worst, 16, " ms");
}

}  // namespace sp

int main(int argc, char** argv) {
  using namespace sp;
  std::string pack = STARPAW_CONTENT_DIR "/levels/main.json";
  std::string settingsPath = STARPAW_CONTENT_DIR "/settings.json";
  std::string design;
  int boards = 600;
  size_t stuckCap = 30000;  // reachable states per level
  for (int k = 1; k + 1 < argc; k += 2) {
    std::string opt = argv[k];
    if (opt == "--pack")
      pack = argv[k + 1];
    else if (opt == "--settings")
      settingsPath = argv[k + 1];
    else if (opt == "--design")
      design = argv[k + 1];
    else if (opt == "--boards")
      boards = std::atoi(argv[k + 1]);
    else if (opt == "--stuck-cap")
      stuckCap = size_t(std::atoll(argv[k + 1]));
  }
  std::string error;
  auto settings = LoadSettings(settingsPath, &error);
  auto loaded = settings ? LoadSlidePack(pack, &error) : std::nullopt;
  if (!loaded) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Figures figures;
  long rss0 = PeakRssKb();
  Solve(loaded->data, *settings, design, pack, figures);

  std::vector<std::vector<Cell>> packBoards;
  for (const auto& level : loaded->data.list_Design_Map) {
    std::vector<Cell> tiles;
    for (const auto& p : level.list) tiles.push_back(PositionToCell(p.x, p.y));
    packBoards.push_back(tiles);
  }
  ExactRun onPack;
  Exact(packBoards, onPack);
  PrintExact("main pack:", onPack, &figures);

  Random rng(8);
  std::vector<std::vector<Cell>> trails, shapes;
  for (int k = 0; k < boards; ++k) trails.push_back(RandomLayout(rng, LayoutStyle::Trail, 70));
  for (int k = 0; k < boards; ++k) {
    shapes.push_back(RandomLayout(rng, kLayoutStyles[1 + k % 4], 70));
  }
  ExactRun onTrails, onShapes;
  Exact(trails, onTrails);
  Exact(shapes, onShapes);
  char what[64];
  std::snprintf(what, sizeof what, "%d random 70-tile trails:", boards);
  PrintExact(what, onTrails, &figures);
  std::snprintf(what, sizeof what, "%d random 70-tile shapes:", boards);
  PrintExact(what, onShapes, nullptr);
  double grew = double(PeakRssKb() - rss0) / 1024;
  std::printf("exact: peak resident memory grew by %.1f MB (goal <= 20 MB)\n", grew);
  figures.Add("exact solver, peak resident memory growth", grew, 20, " MB");
  // After the memory figure: the walk over every reachable state keeps its own large sets.
  StuckRun stuck;
  for (const auto& tiles : packBoards) StuckLevel(tiles, stuckCap, stuck);
  PrintStuck(stuck, figures);

  Walks(rng, figures);
  figures.Print();
  return 0;
}

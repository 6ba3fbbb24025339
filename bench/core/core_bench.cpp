// The engine's frame loop on a scene of 2,000 objects with components, against a bare loop that
// updates as many plain structs with the same per-object work. Both move every object a little
// each frame (a bob and a turn), as the game's idle animations do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/ratio_report.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/graphic.h"
#include "platform/ui/ui_system.h"

namespace sp {
namespace {

constexpr int kGroups = 40, kPerGroup = 50;  // 2,000 objects under 40 group roots
constexpr float kDt = 1.0f / 60.0f;

// An idle bob: the object rises and falls about where it started, and turns.
class Bob : public Component {
 public:
  explicit Bob(float phase) : angle_(phase) {}
  void Start() override { baseY_ = object().localPosition.y; }
  void Update() override {
    float dt = world().time.deltaTime;
    angle_ += 2 * dt;
    if (angle_ > 2 * kPi) angle_ -= 2 * kPi;
    object().localPosition.y = baseY_ + 0.1f * std::sin(angle_);
    object().Rotate(90 * dt);
  }

 private:
  float angle_;
  float baseY_ = 0;
};

// A phase in [0, 2 pi) for the object numbered k.
float Phase(int k) {
  return static_cast<float>(k % 628) * 0.01f;
}

void BuildScene(World& w) {
  MeshRef square = Share(shapes::Rect({0.4f, 0.4f}, Rgb(0xffcc33)));
  for (int g = 0; g < kGroups; ++g) {
    Object& group = w.CreateRoot("group");
    group.localPosition = {static_cast<float>(g % 8) - 3.5f, static_cast<float>(g / 8) - 2, 0};
    for (int k = 0; k < kPerGroup; ++k) {
      Object& o = group.AddChild("item");
      o.localPosition = {(k % 10) * 0.1f, (k / 10) * 0.1f, 0};
      o.Add<Bob>(Phase(g * kPerGroup + k));
      o.Add<Sprite>(square, Rgb(0xffffff), k % 3);
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  Engine e;
  BuildScene(e.world);
  InputSnapshot in;
  e.Frame(kDt, in);
  for (auto _ : state) e.Frame(kDt, in);
  state.counters["objects"] = kGroups * (kPerGroup + 1);
}

// The same frame with the frame systems the game adds (pointer hit tests, animation, contacts).
void BM_EngineFrameWithSystems(benchmark::State& state) {
  Engine e;
  UiSystem ui;
  AnimationSystem anim;
  ContactSystem contacts;
  e.AddSystem(&ui);
  e.AddSystem(&anim);
  e.AddSystem(&contacts);
  BuildScene(e.world);
  InputSnapshot in;
  e.Frame(kDt, in);
  for (auto _ : state) e.Frame(kDt, in);
}

struct PlainObject {
  float y, rotation, baseY, angle;
  int parent;  // index of the group; groups come first
  bool active;
};

void BM_PlainLoop(benchmark::State& state) {
  std::vector<PlainObject> objects;
  for (int g = 0; g < kGroups; ++g) objects.push_back({0, 0, 0, 0, -1, true});
  for (int g = 0; g < kGroups; ++g)
    for (int k = 0; k < kPerGroup; ++k)
      objects.push_back({0, 0, (k / 10) * 0.1f, Phase(g * kPerGroup + k), g, true});
  for (auto _ : state) {
    for (PlainObject& o : objects) {
      if (o.parent < 0 || !o.active || !objects[o.parent].active) continue;
      o.angle += 2 * kDt;
      if (o.angle > 2 * kPi) o.angle -= 2 * kPi;
      o.y = o.baseY + 0.1f * std::sin(o.angle);
      o.rotation += 90 * kDt;
    }
    benchmark::DoNotOptimize(objects.data());
    benchmark::ClobberMemory();
  }
}

// A hint strip of N arrows under one parent, each a sprite, destroyed in one frame as a level
// is left: the cost should grow with N, not with N squared.
void BM_DestroyArrows(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MeshRef arrow = Share(shapes::Rect({0.4f, 0.4f}, Rgb(0xffffff)));
  World w;
  for (auto _ : state) {
    state.PauseTiming();
    Object& strip = w.CreateRoot("strip");
    std::vector<Object*> arrows;
    for (int k = 0; k < n; ++k) {
      Object& a = strip.AddChild("arrow");
      a.Add<Sprite>(arrow, Rgb(0xffffff), 0);
      arrows.push_back(&a);
    }
    state.ResumeTiming();
    for (Object* a : arrows) w.Destroy(*a);
    w.FlushDestroyed();
    state.PauseTiming();
    w.DestroyImmediate(strip);
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}

BENCHMARK(BM_DestroyArrows)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_EngineFrameWithSystems)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sp::RatioReport report;
  benchmark::RunSpecifiedBenchmarks(&report);
  report.PrintRatio("engine frame, 2000 objects / plain loop", "BM_EngineFrame", "BM_PlainLoop", 2);
  report.PrintRatio("engine frame with the game's systems, 2000 objects / plain loop",
                    "BM_EngineFrameWithSystems", "BM_PlainLoop", 2);
  benchmark::Shutdown();
}

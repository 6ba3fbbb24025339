#pragma once
// A Google Benchmark reporter that prints the usual table and keeps each benchmark's CPU time
// per iteration (ns), so a benchmark program can end with "game / baseline" ratio lines. With
// repetitions it keeps the fastest run: other work on the machine only ever adds time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace sp {

class RatioReport : public benchmark::ConsoleReporter {
 public:
  RatioReport() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type == Run::RT_Aggregate) continue;
      double ns = run.GetAdjustedCPUTime() * ToNs(run.time_unit);
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      auto [it, added] = cpu_.emplace(name, ns);
      if (!added) it->second = std::min(it->second, ns);
    }
  }

  // CPU nanoseconds per iteration of the fastest run; 0 when the benchmark did not run.
  double Ns(const std::string& name) const {
    auto it = cpu_.find(name);
    return it == cpu_.end() ? 0 : it->second;
  }

  // One line "figure WHAT: RATIO (game us / baseline us, goal <= GOAL)"; nothing when either
  // side is missing (filtered out or failed).
  void PrintRatio(const char* what, const std::string& game, const std::string& base,
                  double goal) const {
    double g = Ns(game), b = Ns(base);
    if (g <= 0 || b <= 0) return;
    std::printf("figure %s: %.2f (%.2f us / %.2f us, goal <= %.2f%s)\n", what, g / b, g / 1000,
                b / 1000, goal, g / b <= goal ? "" : ", missed");
  }

 private:
  static double ToNs(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond:
        return 1;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      default:
        return 1e9;
    }
  }
  std::map<std::string, double> cpu_;
};

}  // namespace sp

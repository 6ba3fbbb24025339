// Latency of one durable store write as the game makes it (Write, then Flush), against a bare
// SQLite insert-or-replace with the same pragmas. The files go to $STARPAW_BENCH_DIR, else the
// system temporary folder: durable-write figures depend on that file system.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "levels/store_keys.h"
#include "platform/store/sqlite_store.h"

namespace sp {
namespace {

// Holds one fresh directory for the life of a benchmark run. path_ stays empty when mkdtemp fails,
// and ok() and the destructor both read that as failure.
class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("STARPAW_BENCH_DIR");
    std::string pattern = std::string(base ? base : P_tmpdir) + "/starpaw-store-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  bool ok() const { return !path_.empty(); }
  std::string File() const { return path_ + "/progress.db"; }

 private:
  std::string path_;
};

void BM_StoreWrite(benchmark::State& state) {
  // Locals are destroyed in reverse order, so the store goes before the log it was given and
  // before the directory that holds its file.
  BenchDir dir;
  Log log;
  LogCapture warnings(log);
  auto store = dir.ok() ? SqliteStore::Open(dir.File(), log) : nullptr;
  if (!store || !store->persistent()) return state.SkipWithError("cannot create the store file");
  int32_t coins = 0;
  for (auto _ : state) {
    // The counter gives each iteration a new value, so no write repeats the one before. Flush is
    // part of the timed work.
    store->Write(kCoinsKey, ++coins);
    store->Flush();
  }
  if (!warnings.lines.empty()) state.SkipWithError(warnings.lines.front().text.c_str());
}

void BM_BareSqliteInsertOrReplace(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // The chain stops at its first failure. The statement is prepared once, outside the timed loop,
  // so only binding, stepping and resetting are measured.
  bool ok = dir.ok() && sqlite3_open(dir.File().c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL) "
                         "WITHOUT ROWID;",
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                               &upsert, nullptr) == SQLITE_OK;
  int32_t coins = 0;
  for (auto _ : state) {
    // A failed setup leaves on the first pass, before the unprepared statement could be bound. A
    // failed step ends the loop too, and both are reported below it.
    if (!ok) break;
    sqlite3_bind_text(upsert, 1, kCoinsKey.data(), static_cast<int>(kCoinsKey.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++coins);
    ok = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
  }
  if (!ok) state.SkipWithError(db ? sqlite3_errmsg(db) : "cannot create the database file");
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one. Both calls accept null.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

// Wall time counts the waits for the disk, which CPU time would leave out. The microsecond unit is
// also what main prints as "us".
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareSqliteInsertOrReplace)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints the usual table and keeps each benchmark's mean time per iteration for the ratio: the
// "mean" aggregate when repetitions make one, else the average of the runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The bare function name carries no suffix such as /real_time, so it matches the names main
      // looks up.
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "mean") means_[name] = run.GetAdjustedRealTime();
      } else {
        auto& [sum, count] = runs_[name];
        sum += run.GetAdjustedRealTime();
        ++count;
      }
    }
  }
  // Gives 0 for a benchmark without a successful run, for example one filtered out, and main then
  // prints no ratio. Two runs of 90 and 110 us without an aggregate give 200 / 2 = 100. An entry
  // in runs_ has counted at least one run, so the divisor is not zero.
  double Mean(const std::string& name) const {
    if (auto it = means_.find(name); it != means_.end()) return it->second;
    auto it = runs_.find(name);
    return it == runs_.end() ? 0 : it->second.first / it->second.second;
  }

 private:
  std::map<std::string, double> means_;
  std::map<std::string, std::pair<double, int>> runs_;
};

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sp::RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double store = reporter.Mean("BM_StoreWrite");
  double bare = reporter.Mean("BM_BareSqliteInsertOrReplace");
  if (store > 0 && bare > 0)
    std::printf("store write / bare insert-or-replace: %.2f (%.1f us / %.1f us)\n", store / bare,
                store, bare);
  benchmark::Shutdown();
}

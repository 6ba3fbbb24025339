/*
 * Keeps the best score of each board in memory and, where the database can be opened, in an SQLite
 * table as well. The first Report or All opens the file and merges the stored rows into `best_`;
 * after that Report updates the memory first and then the row. If opening fails, the scores go on
 * in memory for the rest of the run.
 */
#include "platform/sdk/leaderboard_table.h"

#include <sqlite3.h>

#include <algorithm>

namespace sp {

namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard (board TEXT PRIMARY KEY, best INTEGER NOT NULL) "
    "WITHOUT ROWID";
// The comparison is made inside the database, so a lower score never replaces a higher one: with
// 50 stored, reporting 30 leaves 50.
constexpr const char* kUpsert =
    "INSERT INTO leaderboard (board, best) VALUES (?1, ?2) "
    "ON CONFLICT (board) DO UPDATE SET best = max(best, excluded.best)";
constexpr const char* kSelect = "SELECT board, best FROM leaderboard";

}  // namespace

struct LeaderboardTable::Connection {
  std::unique_ptr<sqlite3, CloseDb> db;  // first, so the statement is finalized before it closes
  Stmt upsert;
};

LeaderboardTable::LeaderboardTable(std::string path, Log& log)
    : path_(std::move(path)), log_(log) {}

LeaderboardTable::~LeaderboardTable() = default;

void LeaderboardTable::Warn(const std::string& why) {
  log_.Warning("leaderboard: " + path_ + ": " + why + "; best scores are kept for this run only");
}

// Tries only once, as `tried_` is set before the first step that can fail; later calls return the
// same answer without a second warning.
bool LeaderboardTable::Open() {
  if (db_ || tried_ || path_.empty()) return db_ != nullptr;
  tried_ = true;
  auto c = std::make_unique<Connection>();
  sqlite3* raw = nullptr;
  // No CREATE: the file belongs to the progress store, which makes it with its own mode.
  int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite can hand back a handle even when opening fails. Owning it at once closes it on every
  // return, yet keeps it alive while `fail` reads the error message.
  c->db.reset(raw);
  auto fail = [&](const std::string& what) {
    Warn(what + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    return false;
  };
  if (rc != SQLITE_OK) return fail("cannot open");
  // Waits up to 250 ms for another connection's lock instead of failing at once.
  sqlite3_busy_timeout(raw, 250);
  if (sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot make table leaderboard");

  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(raw, kSelect, -1, &s, nullptr) != SQLITE_OK) return fail("cannot read");
  Stmt select(s);
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    // The byte count is passed along so that an id with a zero byte inside is not cut short.
    std::string board = text ? std::string(text, sqlite3_column_bytes(select.get(), 0)) : "";
    int64_t best = sqlite3_column_int64(select.get(), 1);
    auto [it, fresh] = best_.emplace(board, best);
    if (!fresh) it->second = std::max(it->second, best);
  }
  // The loop ends on errors too; only SQLITE_DONE means that all rows were read.
  if (rc != SQLITE_DONE) return fail("cannot read");
  if (sqlite3_prepare_v3(raw, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
    return fail("cannot prepare");
  c->upsert.reset(s);
  // Set last, so a non-null `db_` means that the upsert is ready to use.
  db_ = std::move(c);
  return true;
}

// Returns whether the score was handled as asked, not whether it was a new best: a lower score
// that leaves the row unchanged still gives true.
bool LeaderboardTable::Report(const std::string& board, int64_t score) {
  if (board.empty()) {
    log_.Warning("leaderboard: score " + std::to_string(score) +
                 " reported to a board with no id; dropped");
    return false;
  }
  bool open = Open();  // first, so the stored bests are known
  auto [it, fresh] = best_.emplace(board, score);
  if (!fresh) it->second = std::max(it->second, score);
  if (!open) return path_.empty();  // an empty path asks for memory only
  sqlite3_stmt* s = db_->upsert.get();
  sqlite3_bind_text(s, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, score);
  int rc = sqlite3_step(s);
  // The statement is used again for the next score, so it must be reset after a failure as well.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc != SQLITE_DONE) {
    log_.Warning("leaderboard: " + path_ + ": cannot save the score of \"" + board +
                 "\": " + sqlite3_errmsg(db_->db.get()));
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, int64_t>> LeaderboardTable::All() {
  // The result is not needed: if opening failed, the scores of this run are still returned.
  Open();
  return {best_.begin(), best_.end()};
}

}  // namespace sp

#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/store/store_files.h"
#include "platform/store/store_lock.h"

// Every commit is synced before it returns. The power-loss test builds the store once more with
// OFF, to show that it would notice a store that does not sync.
#ifndef STARPAW_STORE_SYNCHRONOUS
#define STARPAW_STORE_SYNCHRONOUS "FULL"
#endif

namespace sp {

namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// Two copies may create the same fresh file at once; the second finds the table made.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";

// Only proof that the file is not a sound store of ours moves it aside; a full disk, a
// permission, an I/O or a locking error says nothing about the file's contents.
bool ProvenCorrupt(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Text(sqlite3_stmt* stmt, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

}  // namespace

struct SqliteStore::Connection {
  Db db;  // declared first so the statements are finalized before it closes
  Stmt upsert, deleteAll, begin, commit, rollback;
};

namespace {

// A failed SQLite call: its result code and message.
struct Failure {
  int rc = SQLITE_OK;
  std::string message;
  explicit operator bool() const { return rc != SQLITE_OK; }
};

Failure FailureOf(sqlite3* db, int rc) {
  return {rc, sqlite3_errmsg(db)};
}

Failure Prepare(sqlite3* db, const char* sql, Stmt& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  out.reset(stmt);
  return rc == SQLITE_OK ? Failure{} : FailureOf(db, rc);
}

// Runs a statement that returns one text row, or none.
Failure QueryText(sqlite3* db, const char* sql, std::string& out) {
  Stmt stmt;
  if (Failure f = Prepare(db, sql, stmt)) return f;
  int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    out = Text(stmt.get(), 0);
    return {};
  }
  return rc == SQLITE_DONE ? Failure{} : FailureOf(db, rc);
}

Failure Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Failure{} : FailureOf(db, rc);
}

// Changing the journal mode does not wait for a busy file as other statements do: another
// process opening the same fresh file at the same moment makes it fail at once.
Failure SetWal(sqlite3* db, std::string& mode) {
  for (int tries = 0;; ++tries) {
    Failure f = QueryText(db, "PRAGMA journal_mode = WAL", mode);
    if (!f || (f.rc & 0xff) != SQLITE_BUSY || tries == 400) return f;
    sqlite3_sleep(5);
  }
}

// A schema fault is the file's fault: the store would misread or refuse to write it.
Failure SchemaFault(std::string why) {
  return {SQLITE_CORRUPT, std::move(why)};
}

// Accepts our table, with any other tables beside it; an empty database is `fresh`.
Failure CheckSchema(sqlite3* db, bool& fresh) {
  Stmt tables;
  if (Failure f =
          Prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", tables))
    return f;
  std::vector<std::string> names;
  int rc;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) names.push_back(Text(tables.get(), 0));
  if (rc != SQLITE_DONE) return FailureOf(db, rc);
  fresh = names.empty();
  if (fresh) return {};
  if (std::find(names.begin(), names.end(), "prefs") == names.end()) {
    std::string list;
    for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
    return SchemaFault("no table prefs, only " + list);
  }

  // Our table is WITHOUT ROWID, which makes its key NOT NULL. An ordinary rowid table of the same
  // columns (one another tool made) reads and writes alike, so it is kept as it is.
  constexpr int kEither = -1;
  struct Column {
    const char* name;
    const char* type;
    int notNull, pk;
  };
  static constexpr Column kColumns[] = {{"key", "TEXT", kEither, 1}, {"value", "INTEGER", 1, 0}};
  Stmt info;
  if (Failure f =
          Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", info))
    return f;
  size_t count = 0;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const std::string name = Text(info.get(), 0), type = Text(info.get(), 1);
    const Column* want = count < std::size(kColumns) ? &kColumns[count] : nullptr;
    ++count;
    if (!want || name != want->name || strcasecmp(type.c_str(), want->type) != 0 ||
        (want->notNull != kEither && sqlite3_column_int(info.get(), 2) != want->notNull) ||
        sqlite3_column_int(info.get(), 3) != want->pk)
      return SchemaFault("table prefs has an unexpected column " + name + " " + type);
  }
  if (rc != SQLITE_DONE) return FailureOf(db, rc);
  if (count != std::size(kColumns)) return SchemaFault("table prefs lacks a column");
  return {};
}

// Text another tool put in the file, fit for one log line: in quotes, control bytes, quotes and
// backslashes escaped, cut after 40 bytes.
std::string Quoted(const std::string& text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (size_t k = 0; k < text.size() && k < kShown; ++k) {
    const auto ch = static_cast<unsigned char>(text[k]);
    if (ch == '"' || ch == '\\') {
      (out += '\\') += static_cast<char>(ch);
    } else if (ch < 0x20 || ch == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", ch);
      out += hex;
    } else {
      out += static_cast<char>(ch);
    }
  }
  out += '"';
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Values another tool may have put there are read as the nearest 32-bit integer.
SqliteStore::Values LoadValues(sqlite3_stmt* select, const std::string& path, Log& log, int& rc) {
  SqliteStore::Values values;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = Text(select, 0);
    int64_t wide = sqlite3_column_int64(select, 1);
    auto value = static_cast<int32_t>(std::clamp<int64_t>(wide, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
    const int type = sqlite3_column_type(select, 1);
    if (type != SQLITE_INTEGER || wide != value) {
      const std::string held = Text(select, 1);
      log.Warning("store: " + path + ": " + Quoted(key) + " holds " +
                  (type == SQLITE_INTEGER || type == SQLITE_FLOAT ? held : Quoted(held)) +
                  ", not a 32-bit integer; reading it as " + std::to_string(value));
    }
    values.emplace(std::move(key), value);
  }
  return values;
}

// The outcome of one try at opening the file as a store.
struct Attempt {
  std::unique_ptr<SqliteStore::Connection> db;
  SqliteStore::Values values;
  Failure failure;
  bool corrupt = false;  // the file is there and proven not a sound store: move it aside
};

Attempt Fail(Failure f, bool fileAtFault) {
  Attempt a;
  a.corrupt = fileAtFault && ProvenCorrupt(f.rc);
  a.failure = std::move(f);
  return a;
}

Attempt TryOpen(const std::string& path, Log& log) {
  std::string error;
  // SQLite would create the file with mode 0644; it gives the -wal and -shm the file's own mode.
  if (!store_files::MakeParentDirs(path, error) || !store_files::CreateIfMissing(path, error))
    return Fail({SQLITE_CANTOPEN, error}, false);
  // A file made anew at the path (the old one moved aside, or deleted) is locked before use.
  if (!StoreLock::Follow(path, error)) return Fail({SQLITE_BUSY, error}, false);

  auto conn = std::make_unique<SqliteStore::Connection>();
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  conn->db.reset(raw);
  if (rc != SQLITE_OK)
    return Fail(raw ? FailureOf(raw, rc) : Failure{rc, sqlite3_errstr(rc)}, true);
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // Until the file is found sound, closing must neither checkpoint into it nor delete its -wal.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  if (Failure f = QueryText(db, "PRAGMA quick_check", check)) return Fail(std::move(f), true);
  if (check != "ok") return Fail(SchemaFault("quick_check: " + check), true);
  bool fresh = false;
  if (Failure f = CheckSchema(db, fresh)) return Fail(std::move(f), true);

  // A read-only file stays in its journal mode; its writes then fail one by one.
  std::string mode;
  if (Failure f = SetWal(db, mode)) return Fail(std::move(f), true);
  if (Failure f = Exec(db, "PRAGMA synchronous = " STARPAW_STORE_SYNCHRONOUS))
    return Fail(std::move(f), true);
  if (fresh)
    if (Failure f = Exec(db, kSchema)) return Fail(std::move(f), true);

  Stmt select;
  for (auto [sql, stmt] : {
           std::pair{"SELECT key, value FROM prefs", &select},
           std::pair{"INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &conn->upsert},
           std::pair{"DELETE FROM prefs", &conn->deleteAll},
           std::pair{"BEGIN IMMEDIATE", &conn->begin},
           std::pair{"COMMIT", &conn->commit},
           std::pair{"ROLLBACK", &conn->rollback},
       }) {
    if (Failure f = Prepare(db, sql, *stmt)) return Fail(std::move(f), true);
  }
  Attempt a;
  a.values = LoadValues(select.get(), path, log, rc);
  if (rc != SQLITE_DONE) return Fail(FailureOf(db, rc), true);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.db = std::move(conn);
  return a;
}

// Steps a prepared statement to its end and makes it ready for the next use.
bool Run(sqlite3* db, sqlite3_stmt* stmt, std::string& error) {
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) error = FailureOf(db, rc).message;
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

// What a file that cannot be opened for writing holds, read without writing anything beside it
// (no -shm, no -wal). True when `values` is all of it; false when part may be missing (a -wal
// that cannot be read) or nothing could be read.
bool ReadSnapshot(const std::string& path, SqliteStore::Values& values, Log& log) {
  values.clear();
  if (!store_files::Exists(path)) return true;
  auto readWith = [&](const std::string& uri) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return false;
    bool fresh = false;
    if (CheckSchema(raw, fresh)) return false;
    if (fresh) return true;
    Stmt select;
    if (Prepare(raw, "SELECT key, value FROM prefs", select)) return false;
    values = LoadValues(select.get(), path, log, rc);
    return rc == SQLITE_DONE;
  };
  std::string uri = "file:";
  for (char ch : path) {
    if (ch == '?' || ch == '#' || ch == '%') {
      static const char* kHex = "0123456789ABCDEF";
      (uri += '%') += kHex[static_cast<unsigned char>(ch) >> 4];
      uri += kHex[ch & 0xf];
    } else {
      uri += ch;
    }
  }
  if (readWith(uri + "?mode=ro")) return true;
  // Without a -shm SQLite cannot read a WAL file; a file closed cleanly has no -wal, so its main
  // file is all of it and can be read as immutable.
  struct stat st {};
  const bool walLeft = stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
  if (!readWith(uri + "?immutable=1")) {
    values.clear();
    return false;
  }
  return !walLeft;
}

// An empty file holds nothing to lose, but something emptied it, and the player is told. One the
// game made (a first run, or another copy making it at this moment) has not been written since it
// was made; a store emptied afterwards has. Without birth times every empty file is told.
bool EmptiedStore(const std::string& path) {
#if !defined(STATX_BTIME)
  // No statx here (the browser's file system): an empty file is told only when it has a size of
  // 0 and no WAL beside it, as without birth times.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
         !store_files::Exists(path + "-wal");
#else
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_MTIME, &sx) !=
          0 ||
      !S_ISREG(sx.stx_mode) || sx.stx_size != 0 || store_files::Exists(path + "-wal"))
    return false;
  if (!(sx.stx_mask & STATX_BTIME)) return true;
  return sx.stx_mtime.tv_sec != sx.stx_btime.tv_sec || sx.stx_mtime.tv_nsec != sx.stx_btime.tv_nsec;
#endif
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Log& log) {
  std::string notAFile;
  if (!store_files::RegularOrAbsent(path, notAFile)) {
    log.Warning("store: " + notAFile +
                "; left it as it is, and progress is kept in memory and "
                "not saved this run");
    return std::unique_ptr<SqliteStore>(new SqliteStore(path, log, nullptr, {}, false));
  }
  if (EmptiedStore(path))
    log.Warning("store: " + path + " is empty (0 bytes); started a fresh store in it");
  Attempt attempt = TryOpen(path, log);
  bool canRetry = true;
  if (attempt.corrupt) {
    std::string aside, error;
    if (store_files::MoveAside(path, aside, error)) {
      log.Warning("store: " + path + " is unusable (" + attempt.failure.message +
                  "); moved it to " + aside + " and started a fresh store");
      attempt = TryOpen(path, log);
    } else {
      attempt.failure.message += "; it could not be moved aside: " + error;
      canRetry = false;  // never write into a file found corrupt
    }
  }
  if (!attempt.db) {
    // The file stays as it is. What it holds is shown, and saved to once it can be written.
    Values snapshot;
    canRetry = canRetry && !attempt.corrupt && ReadSnapshot(path, snapshot, log);
    attempt.values = std::move(snapshot);
    log.Warning("store: cannot use " + path + " (" + attempt.failure.message + "); " +
                (canRetry ? "progress is kept in memory and saved once the file can be written"
                          : "left it as it is, and progress is kept in memory and not saved "
                            "this run"));
  }
  return std::unique_ptr<SqliteStore>(
      new SqliteStore(path, log, std::move(attempt.db), std::move(attempt.values), canRetry));
}

SqliteStore::SqliteStore(std::string path, Log& log, std::unique_ptr<Connection> db, Values values,
                         bool canRetry)
    : path_(std::move(path)),
      log_(log),
      db_(std::move(db)),
      values_(std::move(values)),
      canRetry_(canRetry) {}

// Quietly, since the opening failure had its warning: the changes of this run go over what the
// file holds now, and every other key keeps the file's value.
bool SqliteStore::Reconnect() {
  if (db_) return true;
  if (!canRetry_) return false;
  Attempt attempt = TryOpen(path_, log_);
  if (!attempt.db) return false;
  Values merged = unsavedDeleteAll_ ? Values{} : std::move(attempt.values);
  for (auto& key : unsaved_) merged.insert_or_assign(key, values_.find(key)->second);
  values_ = std::move(merged);
  db_ = std::move(attempt.db);
  return true;
}

SqliteStore::~SqliteStore() {
  // Every refused value has had its warning; one last try costs nothing.
  std::string ignored;
  if (Reconnect()) Save(ignored);
}

int32_t SqliteStore::Read(std::string_view key) {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool SqliteStore::Test(std::string_view key) {
  return values_.contains(key);
}

std::vector<std::pair<std::string, int32_t>> SqliteStore::All() {
  return {values_.begin(), values_.end()};
}

// SQLite would go on writing into a file no longer in any folder, and nothing would be on disk at
// exit. Found on a write: the connection is dropped and every value goes to the file made anew.
void SqliteStore::NoticeMovedFile() {
  if (!db_) return;
  int moved = 0;
  if (sqlite3_file_control(db_->db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
      !moved)
    return;
  log_.Warning("store: " + path_ +
               " was deleted or replaced while the game ran; saving the progress to a new " +
               "file there");
  db_.reset();
  canRetry_ = true;
  for (auto& [key, value] : values_) unsaved_.insert(key);
}

void SqliteStore::Write(std::string_view key, int32_t value) {
  auto it = values_.insert_or_assign(std::string(key), value).first;
  unsaved_.insert(it->first);
  NoticeMovedFile();
  if (!Reconnect()) return;
  if (std::string error; !Save(error)) WarnUnsaved(it->first, value, error);
}

void SqliteStore::WarnUnsaved(std::string_view key, int32_t value, const std::string& error) {
  log_.Warning("store: could not save \"" + std::string(key) + "\" = " + std::to_string(value) +
               " to " + path_ + ": " + error + "; keeping it in memory for this run");
}

void SqliteStore::WriteAll(std::span<const std::pair<std::string_view, int32_t>> values) {
  if (values.empty()) return;
  for (auto [key, value] : values)
    unsaved_.insert(values_.insert_or_assign(std::string(key), value).first->first);
  if (!Reconnect()) return;
  // Save puts more than one change in one transaction; a single change is one statement.
  if (std::string error; !Save(error))
    for (auto [key, value] : values) WarnUnsaved(key, value, error);
}

void SqliteStore::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  unsavedDeleteAll_ = true;
  NoticeMovedFile();
  if (!Reconnect()) return;
  if (std::string error; !Save(error))
    log_.Warning("store: could not delete the keys in " + path_ + ": " + error +
                 "; they stay deleted in memory for this run");
}

void SqliteStore::Flush() {
  // Each value still unsaved had its warning when it was written.
  std::string ignored;
  if (Reconnect()) Save(ignored);
}

// Puts on disk what is only in memory: one autocommit statement for a single change (the usual
// case), one transaction when earlier changes were refused.
bool SqliteStore::Save(std::string& error) {
  const size_t changes = unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0);
  if (changes == 0) return true;
  Connection& c = *db_;
  sqlite3* db = c.db.get();
  const bool batch = changes > 1;
  bool ok = !batch || Run(db, c.begin.get(), error);
  if (ok && unsavedDeleteAll_) ok = Run(db, c.deleteAll.get(), error);
  for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
    sqlite3_bind_text(c.upsert.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
    sqlite3_bind_int(c.upsert.get(), 2, values_.find(*it)->second);
    ok = Run(db, c.upsert.get(), error);
  }
  if (ok && batch) ok = Run(db, c.commit.get(), error);
  if (!ok && !sqlite3_get_autocommit(db)) {
    std::string ignored;
    Run(db, c.rollback.get(), ignored);
  }
  if (ok) {
    unsaved_.clear();
    unsavedDeleteAll_ = false;
  }
  return ok;
}

}  // namespace sp

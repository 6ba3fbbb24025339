/*
 * Wraps SQLite's default VFS in one that forwards each call and raises a single flag on the calls
 * that alter files. InstallChangeTrackingVfs keeps the default in `base` and registers `tracking`
 * over it; from then on Open gives SQLite file objects whose methods lead, through Inner and Io,
 * to the wrapped VFS's own file. TakeFileChanges reads the flag and clears it. The flag covers all
 * files together, so it tells that something changed but not which file.
 */
#include "platform/web/change_tracking_vfs.h"

#include <sqlite3.h>

namespace sp {
namespace {

sqlite3_vfs* base = nullptr;
// SQLite links this very struct into its list of VFSs rather than copying it, so it needs static
// storage.
sqlite3_vfs tracking;
bool changed = false;

// Our file object, followed in the same allocation by the base VFS's own.
struct File {
  // Must stay the first member: SQLite knows the object only as a sqlite3_file*, and the casts
  // back to File* rely on both having the same address.
  sqlite3_file self;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->inner;
}
const sqlite3_io_methods& Io(sqlite3_file* f) {
  return *Inner(f)->pMethods;
}

int Close(sqlite3_file* f) {
  return Io(f).xClose(Inner(f));
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
  return Io(f).xRead(Inner(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  // Set before the result is known, so a write that fails counts as a change too.
  changed = true;
  return Io(f).xWrite(Inner(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  changed = true;
  return Io(f).xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return Io(f).xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Io(f).xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Io(f).xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Io(f).xUnlock(Inner(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Io(f).xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Io(f).xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Io(f).xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Io(f).xDeviceCharacteristics(Inner(f));
}

// Version 1: no shared-memory methods, hence no WAL (see the header).
const sqlite3_io_methods kIo = {
    .iVersion = 1,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // SQLite allocates szOsFile bytes for `f`, and the base's file starts right after our struct.
  // With 4-byte pointers File takes 8 bytes, so `inner` points at byte 8. It is never freed on its
  // own.
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  // The base gets its own VFS pointer, here and in the methods below, since it may keep private
  // data there.
  int rc = base->xOpen(base, name, file->inner, flags, outFlags);
  // SQLite calls xClose only when pMethods is set, so a failed open leaves it null.
  f->pMethods = file->inner->pMethods ? &kIo : nullptr;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  // Deleting the rollback journal is what commits a transaction in SQLite's delete mode. A copy
  // that still held the journal could be rolled back when next opened.
  changed = true;
  return base->xDelete(base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return base->xAccess(base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return base->xFullPathname(base, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return base->xDlOpen(base, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
  base->xDlError(base, n, out);
}
// Reads inside out: a function taking the VFS, a library handle and a symbol name, which returns a
// pointer to a function.
void (*DlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) {
  return base->xDlSym(base, lib, symbol);
}
void DlClose(sqlite3_vfs*, void* lib) {
  base->xDlClose(base, lib);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
  return base->xRandomness(base, n, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return base->xSleep(base, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return base->xCurrentTime(base, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
  return base->xGetLastError(base, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return base->xCurrentTimeInt64(base, out);
}

}  // namespace

bool InstallChangeTrackingVfs() {
  // A second pass would find `tracking` as the default and make it its own base, and each call
  // would then recurse without end.
  if (base) return true;
  sqlite3_vfs* found = sqlite3_vfs_find(nullptr);
  // xCurrentTimeInt64 exists from version 2 of the struct on, and CurrentTimeInt64 calls it
  // unchecked.
  if (!found || found->iVersion < 2) return false;
  base = found;
  tracking = sqlite3_vfs{};
  tracking.iVersion = 2;
  // Room for both file objects; Open depends on this sum.
  tracking.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
  tracking.mxPathname = base->mxPathname;
  tracking.zName = "starpaw-tracking";
  tracking.xOpen = Open;
  tracking.xDelete = Delete;
  tracking.xAccess = Access;
  tracking.xFullPathname = FullPathname;
  tracking.xDlOpen = DlOpen;
  tracking.xDlError = DlError;
  tracking.xDlSym = DlSym;
  tracking.xDlClose = DlClose;
  tracking.xRandomness = Randomness;
  tracking.xSleep = Sleep;
  tracking.xCurrentTime = CurrentTime;
  tracking.xGetLastError = GetLastError;
  tracking.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes it the default, used by each open that names no VFS. The base stays registered
  // under its own name.
  return sqlite3_vfs_register(&tracking, 1) == SQLITE_OK;
}

// Several changes between two calls give one true.
bool TakeFileChanges() {
  bool was = changed;
  changed = false;
  return was;
}

}  // namespace sp

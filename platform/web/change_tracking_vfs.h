#pragma once
// In the browser the files live in memory and reach IndexedDB only when the page copies them
// there. This SQLite VFS passes every call to the built-in one and notes each change to a file,
// so the main loop can start that copy right after the frame that wrote.
//
// Its files offer no shared memory, so SQLite keeps a rollback journal instead of a WAL, whose
// index would otherwise live in a mapping the browser cannot share between connections.

namespace sp {

// Makes the tracking VFS SQLite's default. Call before any database is opened. False (with no
// change made) when SQLite has no default VFS to wrap.
bool InstallChangeTrackingVfs();

// Whether a database file or journal was written, truncated or deleted since the last call.
bool TakeFileChanges();

}  // namespace sp

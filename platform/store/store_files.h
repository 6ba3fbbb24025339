#pragma once
// File-system steps around the store's database file. Each returns false and sets `error` to a
// one-line reason on failure.
#include <sys/types.h>

#include <string>

namespace sp::store_files {

// True when nothing is at `path` or it is a regular file (or a link to one); else false, with
// `error` saying what is there instead. Nothing else may be opened, created or moved as a store.
bool RegularOrAbsent(const std::string& path, std::string& error);

// What a file of this mode is, for a line that refuses it: "a directory", "a device", "a FIFO",
// "a socket", "a symbolic link" or "not a regular file".
const char* KindOf(mode_t mode);

// True when something is at `path` (a dangling link included).
bool Exists(const std::string& path);

// Creates the missing directories above `path`, each with mode 0700.
bool MakeParentDirs(const std::string& path, std::string& error);

// Creates `path` empty with mode 0600 unless something already exists there.
bool CreateIfMissing(const std::string& path, std::string& error);

// Renames the regular file `path` and its -wal/-shm companions to `<path>.corrupt-<local time>`;
// `aside` gets the new name of the main file.
bool MoveAside(const std::string& path, std::string& aside, std::string& error);

}  // namespace sp::store_files

#pragma once
// The game's own writes to the file system. Each returns false on a fault and says why.
#include <string>

namespace sp {

// Writes `text` through a temporary file in the same folder, synced, then renamed over `path`:
// a crash leaves either the old file or the whole new one, and no temporary file. On a fault
// `error` gets one line, "<path>: cannot write: <reason>".
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error);

// Creates `path` and the missing folders above it; true when it exists already. On a fault
// `reason` gets the system's reason alone.
bool MakeFolder(const std::string& path, std::string* reason);

}  // namespace sp

// A page cannot start programs, and emscripten's C library has no posix_spawnp. The link
// opener's spawn (platform/sdk/url_opener.cpp) then fails as it would on a system without the
// program; the browser build lists links rather than opening them anyway.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
  return ENOSYS;
}

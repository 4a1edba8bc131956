// Linux and macOS answers to platform.h.
//
//   Folders: the cache folder, the temporary folder, creating with parents
//   Files:   writing the whole page
//   Process: starting xdg-open (Linux) or open (macOS), never waited for
#ifndef _WIN32

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform.h"

extern char** environ;

namespace {

#ifdef __APPLE__
const char* const kOpener = "open";
#else
const char* const kOpener = "xdg-open";
#endif

/*---- Folders ----*/

std::optional<Path> posixEnvPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return Path(value);
}

std::optional<Path> posixUserCacheDir() {
  std::optional<Path> xdg = posixEnvPath("XDG_CACHE_HOME");
  if (xdg && xdg->is_absolute()) return xdg;
  std::optional<Path> home = posixEnvPath("HOME");
  if (!home || !home->is_absolute()) return std::nullopt;
#ifdef __APPLE__
  return *home / "Library" / "Caches";
#else
  return *home / ".cache";
#endif
}

Path posixTempDir() { return posixEnvPath("TMPDIR").value_or(Path("/tmp")); }

// mkdir for each missing level in turn; the mode is what the user would
// get from any program creating a folder of their own (0755 under umask 022).
bool posixMakeDirs(const Path& dir) {
  Path sofar;
  for (const Path& part : dir) {
    sofar /= part;
    if (mkdir(sofar.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

/*---- Files ----*/

// write() may take fewer bytes than asked, or be interrupted; keep going.
bool posixWriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool posixWriteWholeFile(const Path& file, std::string_view bytes) {
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = posixWriteAll(fd, bytes);
  bool closed = close(fd) == 0;
  return written && closed;
}

/*---- Process ----*/

// Only absolute PATH entries count: a program planted in the current folder
// (an empty or relative entry) must never be the one that runs.
std::optional<std::string> posixFindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string entries = path;
  size_t start = 0;
  while (start <= entries.size()) {
    size_t end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    std::string dir = entries.substr(start, end - start);
    if (!dir.empty() && dir[0] == '/') {
      std::string candidate = dir + "/" + program;
      struct stat st;
      if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return std::nullopt;
}

void posixStartOpener(const Path& file) {
  std::optional<std::string> opener = posixFindOnPath(kOpener);
  if (!opener) return;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  for (int fd = 0; fd <= 2; ++fd) {
    int flags = fd == 0 ? O_RDONLY : O_WRONLY;
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", flags, 0);
  }
  std::string path = file.string();
  char* argv[] = {opener->data(), path.data(), nullptr};
  pid_t child;
  posix_spawn(&child, opener->c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

Platform nativePlatform() {
  return {posixUserCacheDir, posixTempDir, posixMakeDirs, posixWriteWholeFile,
          posixStartOpener};
}

#endif  // !_WIN32

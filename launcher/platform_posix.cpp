// Linux and macOS answers to platform.h.
//
//   Folders: the cache folder, the temporary folder, creating with parents
//   Files:   writing the whole page
//   Process: starting xdg-open (Linux) or open (macOS), never waited for
#ifndef _WIN32

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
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

// A relative XDG_CACHE_HOME or HOME names no folder of the user's: it counts
// as unset, as the XDG base directory rules ask.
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

bool posixIsDir(const Path& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir for each level in turn; the mode is what the user would get from any
// program creating a folder of their own (0755 under umask 022). A level that
// is already a folder is fine however mkdir refuses it (EEXIST, or EISDIR,
// EROFS, EACCES on some systems), so ask stat rather than trust errno.
bool posixMakeDirs(const Path& dir) {
  Path sofar;
  for (const Path& part : dir) {
    if (part.empty()) continue;  // the element after a trailing separator
    sofar /= part;
    if (mkdir(sofar.c_str(), 0755) != 0 && !posixIsDir(sofar)) return false;
  }
  return posixIsDir(dir);
}

/*---- Files ----*/

// write() may take fewer bytes than asked, or be interrupted; keep going.
// Past a file-size limit (ulimit -f) the system would end the launcher with
// SIGXFSZ in mid-write; with the signal ignored the write fails with EFBIG
// instead and the fallback applies. The old disposition is back before the
// opener is started, so the opener does not inherit the ignored signal.
bool posixWriteAll(int fd, std::string_view bytes) {
  struct sigaction ignore = {};
  struct sigaction saved = {};
  ignore.sa_handler = SIG_IGN;
  bool swapped = sigaction(SIGXFSZ, &ignore, &saved) == 0;
  bool ok = true;
  while (ok && !bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (swapped) sigaction(SIGXFSZ, &saved, nullptr);
  return ok;
}

// The fallback lies in a temporary folder other users can write to, where a
// link or a FIFO may already stand at our name. Writing through a link would
// overwrite whatever file it points to, so links are refused (O_NOFOLLOW). A
// FIFO would hold the launcher up at open (O_NONBLOCK) and, being no regular
// file, is never written to: no write ever meets a pipe, so no SIGPIPE.
bool posixWriteWholeFile(const Path& file, std::string_view bytes) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(file.c_str(), flags, 0644);
  if (fd < 0) return false;
  struct stat st;
  bool written = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && posixWriteAll(fd, bytes);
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

// The child is never waited for: the launcher exits at once, and the system
// adopts and reaps the opener, so no zombie outlives us.
void posixStartOpener(const Path& file) {
  std::optional<std::string> opener = posixFindOnPath(kOpener);
  if (!opener) return;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  // Without /dev/null on all three streams the opener could talk on our console.
  bool quiet = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
  std::string path = file.string();
  char* argv[] = {opener->data(), path.data(), nullptr};
  pid_t child;
  if (quiet) posix_spawn(&child, opener->c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

Platform nativePlatform() {
  return {posixUserCacheDir, posixTempDir, posixMakeDirs, posixWriteWholeFile, posixStartOpener};
}

#endif  // !_WIN32

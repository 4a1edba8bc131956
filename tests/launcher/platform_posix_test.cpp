// The POSIX layer's own answers: which folders the environment names, and
// creating the page folder level by level.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform.h"

namespace {

#ifdef __APPLE__
const char* const kHomeCache = "/h/Library/Caches";
#else
// The cache folder expected when HOME is "/h" and XDG_CACHE_HOME is not usable.
const char* const kHomeCache = "/h/.cache";
#endif

// Sets (or, for nullptr, unsets) a variable for one scope.
class EnvVar {
 public:
  // The old value is copied into a string before the change, because setenv or unsetenv may
  // invalidate the pointer getenv returned.
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    if (old) old_ = old;
    // Tells a variable that was unset from one that was set but empty; old_ is empty in both
    // cases.
    had_ = old != nullptr;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Runs on leaving the scope, so one case's setting does not leak into the next.
  ~EnvVar() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::string old_;
  bool had_;
};

TEST(PosixPlatform, CacheFolderFromTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    // Empty when neither variable holds an absolute path, as with "rel/cache" and "h".
    std::optional<Path> want;
  } cases[] = {
      {"/x/cache", "/h", Path("/x/cache")},
      {"/x/cache", nullptr, Path("/x/cache")},
      {nullptr, "/h", Path(kHomeCache)},
      {"", "/h", Path(kHomeCache)},
      {"rel/cache", "/h", Path(kHomeCache)},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
      {"rel/cache", "h", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_CACHE_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    EnvVar xdg("XDG_CACHE_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(nativePlatform().userCacheDir(), c.want);
  }
}

TEST(PosixPlatform, TemporaryFolderFromTheEnvironment) {
  struct Case {
    const char* tmpdir;
    // An empty TMPDIR counts as unset and gives /tmp.
    const char* want;
  } cases[] = {{"/var/t", "/var/t"}, {"", "/tmp"}, {nullptr, "/tmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpdir ? c.tmpdir : "(unset)");
    EnvVar tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(nativePlatform().tempDir().string(), c.want);
  }
}

TEST(PosixPlatform, MakeDirsCreatesEveryLevel) {
  struct Case {
    const char* rel;  // under a fresh folder holding one plain file, "file"
    bool ok;
  } cases[] = {
      {"a/b/c", true}, {"a/b/c/", true}, {"a//b///c", true},
      {".", true},     {"file", false},  {"file/b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    // mkdtemp replaces the six X's in place, so root must be a writable string and afterwards
    // holds the real folder name.
    std::string root = (std::filesystem::temp_directory_path() / "quiventa-mkdirs-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    // The unnamed stream closes at the end of the statement, so the file exists before makeDirs
    // meets it.
    std::ofstream(root + "/file") << "x";
    Path dir = Path(root) / c.rel;

    EXPECT_EQ(nativePlatform().makeDirs(dir), c.ok);
    // On this call mkdir finds the levels already there, and the answer must not change.
    EXPECT_EQ(nativePlatform().makeDirs(dir), c.ok) << "second time, the folder already there";
    struct stat st;
    // Checks the disk as well as the answer: for "file" stat succeeds but finds no folder, and for
    // "file/b" stat itself fails.
    EXPECT_EQ(stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode), c.ok);
    std::filesystem::remove_all(root);
  }
}

}  // namespace

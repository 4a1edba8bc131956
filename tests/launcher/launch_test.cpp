// The launcher's steps over a scripted platform: what it asks, writes and
// opens, in order, for every way the folders and writes can turn out.
#include "launch.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bytes a text-mode write or a C-string copy would damage: NUL, CR LF, UTF-8.
const char kPageBytes[] = "<!doctype html>\0\r\n\xC3\xA9\xE2\x86\x92\n";
// The explicit length keeps the NUL inside the page: built from the pointer alone, the string
// would end after the 15 characters of "<!doctype html>". The 1 taken off is the terminator the
// compiler adds to the literal.
const std::string kPage(kPageBytes, sizeof kPageBytes - 1);

// The answers the scripted platform gives, and the log of what it was asked.
struct Script {
  // With nothing here, launch() takes its base folder from tempDir(), so "temp" appears in the log
  // before "mkdir".
  std::optional<Path> cache;
  std::deque<Path> temps;  // one answer per tempDir() call, the last one repeated
  bool makeDirsOk = true;
  // Entries are used up from the front, so a case needs one for each write launch() makes: one if
  // the first is true, two if it is false. Calling front() on an empty deque is undefined.
  std::deque<bool> writesOk;  // one answer per writeWholeFile() call
};

// Plays the operating system for one launch() call. The functions from platform() capture this
// object's address, so it must stay alive and in place while they are in use.
struct FakeOs {
  explicit FakeOs(Script s) : script(std::move(s)) {}

  // Used up as the answers are given, hence a copy of its own for each run.
  Script script;
  std::vector<std::string> log;
  std::vector<std::string> written;  // the bytes each write was given

  // The functions fill Platform by position, so their order must follow its fields: cache folder,
  // temporary folder, makeDirs, write, opener.
  Platform platform() {
    return {
        [this] {
          log.push_back("cache");
          return script.cache;
        },
        [this] {
          log.push_back("temp");
          Path p = script.temps.front();
          // The last answer stays in the queue. With {"/t1", "/t2"} the first call gives /t1 and
          // later ones /t2; with {"/t"} each call gives /t.
          if (script.temps.size() > 1) script.temps.pop_front();
          return p;
        },
        [this](const Path& dir) {
          log.push_back("mkdir " + dir.generic_string());
          return script.makeDirsOk;
        },
        [this](const Path& file, std::string_view bytes) {
          // generic_string() writes forward slashes on any system, so one expected log serves them
          // all.
          log.push_back("write " + file.generic_string());
          // Copies the bytes, as a string_view owns nothing; the log itself records only the path.
          written.emplace_back(bytes);
          bool ok = script.writesOk.front();
          script.writesOk.pop_front();
          return ok;
        },
        [this](const Path& file) { log.push_back("open " + file.generic_string()); },
    };
  }
};

struct Case {
  const char* name;
  Script script;
  std::vector<std::string> log;
};

// Each script reads: cache folder, temporary folders, makeDirs result, write results. The paths in
// the logs are in normal form, so a cache folder of "/c//d///" is expected as
// "/c/d/Tavistrell/Quiventa".
const Case kCases[] = {
    {"cache folder, all well",
     {Path("/c"), {"/t"}, true, {true}},
     {"cache", "mkdir /c/Tavistrell/Quiventa", "write /c/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "open /c/Tavistrell/Quiventa/TVQ_Quiventa.html"}},
    {"no cache folder: the two levels under the temporary folder",
     {std::nullopt, {"/t"}, true, {true}},
     {"cache", "temp", "mkdir /t/Tavistrell/Quiventa",
      "write /t/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "open /t/Tavistrell/Quiventa/TVQ_Quiventa.html"}},
    {"makeDirs failing is only seen through the write",
     {Path("/c"), {"/t"}, false, {true}},
     {"cache", "mkdir /c/Tavistrell/Quiventa", "write /c/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "open /c/Tavistrell/Quiventa/TVQ_Quiventa.html"}},
    {"makeDirs and the first write fail: straight into the temporary folder",
     {Path("/c"), {"/t"}, false, {false, true}},
     {"cache", "mkdir /c/Tavistrell/Quiventa", "write /c/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "temp", "write /t/TVQ_Quiventa.html", "open /t/TVQ_Quiventa.html"}},
    {"first write fails",
     {Path("/c"), {"/t"}, true, {false, true}},
     {"cache", "mkdir /c/Tavistrell/Quiventa", "write /c/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "temp", "write /t/TVQ_Quiventa.html", "open /t/TVQ_Quiventa.html"}},
    {"both writes fail: the fallback is opened all the same",
     {Path("/c"), {"/t"}, true, {false, false}},
     {"cache", "mkdir /c/Tavistrell/Quiventa", "write /c/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "temp", "write /t/TVQ_Quiventa.html", "open /t/TVQ_Quiventa.html"}},
    {"the temporary folder is asked again for the fallback",
     {std::nullopt, {"/t1", "/t2"}, true, {false, false}},
     {"cache", "temp", "mkdir /t1/Tavistrell/Quiventa",
      "write /t1/Tavistrell/Quiventa/TVQ_Quiventa.html", "temp", "write /t2/TVQ_Quiventa.html",
      "open /t2/TVQ_Quiventa.html"}},
    {"trailing and repeated separators",
     {Path("/c//d///"), {"/t//"}, true, {false, true}},
     {"cache", "mkdir /c/d/Tavistrell/Quiventa", "write /c/d/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "temp", "write /t/TVQ_Quiventa.html", "open /t/TVQ_Quiventa.html"}},
    {"dot and dot-dot elements resolved",
     {Path("/home/u/./x/../.cache"), {"/var/./tmp/../tmp2/."}, true, {false, true}},
     {"cache", "mkdir /home/u/.cache/Tavistrell/Quiventa",
      "write /home/u/.cache/Tavistrell/Quiventa/TVQ_Quiventa.html", "temp",
      "write /var/tmp2/TVQ_Quiventa.html", "open /var/tmp2/TVQ_Quiventa.html"}},
    {"spaces kept as they are",
     {Path("/User Data/a b"), {"/t"}, true, {true}},
     {"cache", "mkdir /User Data/a b/Tavistrell/Quiventa",
      "write /User Data/a b/Tavistrell/Quiventa/TVQ_Quiventa.html",
      "open /User Data/a b/Tavistrell/Quiventa/TVQ_Quiventa.html"}},
    {"a relative base stays relative",
     {std::nullopt, {"./tmp/"}, true, {false, false}},
     {"cache", "temp", "mkdir tmp/Tavistrell/Quiventa",
      "write tmp/Tavistrell/Quiventa/TVQ_Quiventa.html", "temp", "write tmp/TVQ_Quiventa.html",
      "open tmp/TVQ_Quiventa.html"}},
};

TEST(Launch, FollowsTheFallbacksInOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The table is const and the run consumes its script, so the fake works on a copy.
    FakeOs os{c.script};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Path opened = launch(os.platform(), kPage);
    // Capturing ends here, before the checks, so that GoogleTest's own failure messages still
    // reach the console.
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();

    // Comparing whole logs catches a missing, extra or misplaced call, such as a "temp" asked for
    // when the first write succeeded.
    EXPECT_EQ(os.log, c.log);
    // Ties the returned path to the one the opener got, and shows that opening is the last step.
    EXPECT_EQ("open " + opened.generic_string(), os.log.back());
    // The fallback write must get the full page too, not what a failed first write left over.
    for (const std::string& bytes : os.written) EXPECT_EQ(bytes, kPage);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
  }
}

}  // namespace

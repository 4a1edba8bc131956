// Everything the launcher needs from the operating system.
//
// Each OS file (platform_posix.cpp, platform_win.cpp) answers with facts: a
// folder or nothing, success or failure. What to do about a failure is
// decided only in launch.cpp. Tests hand launch() a Platform of their own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

using Path = std::filesystem::path;

struct Platform {
  // The per-user cache folder, or nothing when the system names none.
  std::function<std::optional<Path>()> userCacheDir;
  // The system's temporary folder.
  std::function<Path()> tempDir;
  // Creates the folder and every missing parent; an existing folder is fine.
  std::function<bool(const Path& dir)> makeDirs;
  // Creates or truncates the file and writes all bytes; false if any step failed.
  std::function<bool(const Path& file, std::string_view bytes)> writeWholeFile;
  // Hands the file to the system's default handler; never waits, never reports.
  std::function<void(const Path& file)> startOpener;
};

// The real operating system, from the one platform file built for it.
Platform nativePlatform();

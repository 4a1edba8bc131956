#include "launch.h"

// Joins with the system's separator and resolves "." and ".." elements.
static Path joined(const Path& base, const Path& rest) { return (base / rest).lexically_normal(); }

Path launch(const Platform& os, std::string_view page) {
  // 1. Base folder: the per-user cache folder, else the temporary folder.
  std::optional<Path> cache = os.userCacheDir();
  Path base = cache ? *cache : os.tempDir();

  // 2. Page folder. A failure here shows up as a failed write below.
  Path folder = joined(joined(base, kVendorFolder), kProductFolder);
  os.makeDirs(folder);

  // 3 and 4. Write the page; on failure write it straight into the temporary
  // folder and open that path whether or not the second write worked.
  Path target = joined(folder, kPageName);
  if (!os.writeWholeFile(target, page)) {
    target = joined(os.tempDir(), kPageName);
    os.writeWholeFile(target, page);
  }

  // 5. Open it with the system's default handler, without waiting.
  os.startOpener(target);
  return target;
}

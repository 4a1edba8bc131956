// Quiventa: writes the study page to the user's cache folder and opens it in
// the default browser. Takes no arguments, prints nothing, always exits 0.
#include "launch.h"
#include "page_resource.h"

int main() {
  try {
    launch(nativePlatform(), pageResource());
  } catch (...) {
    // Out of memory while joining paths: there is no one to tell.
  }
  return 0;
}

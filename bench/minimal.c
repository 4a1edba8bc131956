// The floor for one start of the launcher: the least a C program can do to
// put the same page at the same kind of path and hand it to the opener.
//   cc -O2 -DPAGE_FILE='"path/to/TVQ_Quiventa.html"' minimal.c
// The page's bytes are linked in, as the launcher carries them.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

__asm__(
    ".section .rodata\n"
    ".global page_bytes\n"
    "page_bytes:\n"
    ".incbin \"" PAGE_FILE
    "\"\n"
    ".global page_end\n"
    "page_end:\n"
    ".previous\n");
extern const char page_bytes[];
extern const char page_end[];

int main(void) {
  const char* cache = getenv("XDG_CACHE_HOME");
  if (cache == NULL) return 0;
  char dir[4096];
  char file[4200];
  snprintf(dir, sizeof dir, "%s/Tavistrell", cache);
  mkdir(dir, 0755);
  snprintf(dir, sizeof dir, "%s/Tavistrell/Quiventa", cache);
  mkdir(dir, 0755);
  snprintf(file, sizeof file, "%s/TVQ_Quiventa.html", dir);
  int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    write(fd, page_bytes, (size_t)(page_end - page_bytes));
    close(fd);
  }
  char* argv[] = {"xdg-open", file, NULL};
  pid_t child;
  posix_spawnp(&child, "xdg-open", NULL, NULL, argv, environ);
  return 0;
}

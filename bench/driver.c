// Starts programs one after another, many times, and prints for each start its
// wall time and its peak memory, one line "label wall_ns peak_kb orphans".
//   driver ROUNDS label cache program [label cache program ...]
// Each program runs with XDG_CACHE_HOME set to its cache folder. The order of
// the programs rotates every round, so drifting machine load falls on all.
//
// Wall time: clock from just before the spawn to the reaped exit.
// Peak memory: a second start under ptrace, stopped on its way out, reads
// VmHWM, the high-water mark of the program's own address space. getrusage's
// ru_maxrss would also count the pages of the process it was forked from.
// The opener the program starts is not waited for by it; this driver adopts
// it (child subreaper), reaps it before the next start and counts it, so a
// start that forgot to open the page shows up as 0 orphans.
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

typedef struct {
  const char* label;
  char** envp;
  char* argv[2];
} Program;

// A copy of this process's environment with XDG_CACHE_HOME set to cache.
static char** envWithCache(const char* cache) {
  size_t n = 0;
  while (environ[n] != NULL) n++;
  char** envp = calloc(n + 2, sizeof *envp);
  size_t k = 0;
  for (size_t i = 0; i < n; i++) {
    if (strncmp(environ[i], "XDG_CACHE_HOME=", 15) != 0) envp[k++] = environ[i];
  }
  size_t len = strlen(cache) + 16;
  envp[k] = malloc(len);
  snprintf(envp[k], len, "XDG_CACHE_HOME=%s", cache);
  return envp;
}

static long long nowNs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Waits for every remaining child (the adopted openers); returns how many there were.
static int reapOrphans(void) {
  int n = 0;
  int status;
  while (waitpid(-1, &status, 0) > 0) n++;
  return n;
}

static long long timedStart(const Program* p) {
  long long t0 = nowNs();
  pid_t pid;
  if (posix_spawn(&pid, p->argv[0], NULL, NULL, p->argv, p->envp) != 0) return -1;
  int status;
  struct rusage ru;
  if (wait4(pid, &status, 0, &ru) != pid) return -1;
  long long t1 = nowNs();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t1 - t0 : -1;
}

// VmHWM in kB of a stopped process, or -1.
static long peakKb(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (f == NULL) return -1;
  char line[256];
  long kb = -1;
  while (fgets(line, sizeof line, f) != NULL) {
    if (sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  }
  fclose(f);
  return kb;
}

static long tracedStart(const Program* p) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ptrace(PTRACE_TRACEME, 0, NULL, NULL);
    execve(p->argv[0], p->argv, p->envp);
    _exit(127);
  }
  long kb = -1;
  int status;
  int first = 1;
  while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int sig = WSTOPSIG(status);
    if (first && sig == SIGTRAP) {  // stopped after execve
      ptrace(PTRACE_SETOPTIONS, pid, NULL, (void*)PTRACE_O_TRACEEXIT);
      sig = 0;
    } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      kb = peakKb(pid);
      sig = 0;
    }
    first = 0;
    ptrace(PTRACE_CONT, pid, NULL, (void*)(long)sig);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kb : -1;
}

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    fprintf(stderr, "usage: driver ROUNDS label cache program [label cache program ...]\n");
    return 2;
  }
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  int rounds = atoi(argv[1]);
  int count = (argc - 2) / 3;
  Program* progs = calloc((size_t)count, sizeof *progs);
  for (int i = 0; i < count; i++) {
    progs[i].label = argv[2 + 3 * i];
    progs[i].envp = envWithCache(argv[3 + 3 * i]);
    progs[i].argv[0] = argv[4 + 3 * i];
  }
  for (int r = 0; r < rounds; r++) {
    for (int j = 0; j < count; j++) {
      const Program* p = &progs[(r + j) % count];
      long long ns = timedStart(p);
      int orphans = reapOrphans();
      long kb = tracedStart(p);
      orphans += reapOrphans();
      printf("%s %lld %ld %d\n", p->label, ns, kb, orphans);
    }
  }
  return 0;
}

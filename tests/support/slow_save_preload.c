/* Preloaded into the editor by the end-to-end fault tests (LD_PRELOAD) to hold a page save open
 * long enough to kill the program inside each of its steps.
 *
 * While a save writes the hidden file ".NAME.*.tmp" beside the page NAME (VELMORA_SLOW_SAVE_NAME),
 * every write(2) to it takes at most VELMORA_SLOW_SAVE_CHUNK bytes, and the write, the fsync(2)
 * and the rename(2) into place each pause VELMORA_SLOW_SAVE_MS milliseconds. Each step is
 * logged as a line in VELMORA_SLOW_SAVE_LOG before its pause ("write N" with N bytes written so
 * far, "fsync", "rename", "renamed"), so a test can wait for a step and kill the program there.
 * The program stops (SIGSTOP) right after logging the line VELMORA_SLOW_SAVE_STOP_AT, so that a
 * kill lands inside that step however long the test takes to send it.
 * A save into the page itself logs (and pauses at) its steps on the page too: "page-write N",
 * "page-truncate", "page-fsync"; it logs "unlink-temporary" when the hidden file goes. The record
 * of that save in the recovery folder ("*.saving") logs "record-write", "record-fsync" (and
 * pauses there), "record-rename" and "record-removed"; every fsync of a folder logs
 * "fsync-folder PATH". With VELMORA_SLOW_RECOVERY_MS set, each flush of a recovery file's new
 * content logs "recovery-fsync" and pauses that long.
 *
 * When VELMORA_FAIL_READ_OF is set, every read(2) of a file whose path ends with it fails with
 * EIO (a profile that cannot be read although it is there).
 *
 * Only the editor's own process is affected: the preload is taken out of the environment at
 * once, so the browser engine's helper processes start without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static const char* g_name;
static const char* g_log;
static const char* g_failRead;
static const char* g_stopAt;
static size_t g_chunk = 65536;
static long g_pauseMs = 20;
static long g_recoveryPauseMs = -1;
static size_t g_written;
static size_t g_pageWritten;

static ssize_t (*real_write)(int, const void*, size_t);
static ssize_t (*real_read)(int, void*, size_t);
static int (*real_fsync)(int);
static int (*real_rename)(const char*, const char*);
static int (*real_renameat)(int, const char*, int, const char*);
static int (*real_ftruncate)(int, off_t);
static int (*real_unlink)(const char*);
static int (*real_unlinkat)(int, const char*, int);

__attribute__((constructor)) static void Setup(void) {
  /* The form POSIX gives for taking a function from dlsym. */
  *(void**)&real_write = dlsym(RTLD_NEXT, "write");
  *(void**)&real_read = dlsym(RTLD_NEXT, "read");
  *(void**)&real_fsync = dlsym(RTLD_NEXT, "fsync");
  *(void**)&real_rename = dlsym(RTLD_NEXT, "rename");
  *(void**)&real_renameat = dlsym(RTLD_NEXT, "renameat");
  *(void**)&real_ftruncate = dlsym(RTLD_NEXT, "ftruncate");
  *(void**)&real_unlink = dlsym(RTLD_NEXT, "unlink");
  *(void**)&real_unlinkat = dlsym(RTLD_NEXT, "unlinkat");
  g_name = getenv("VELMORA_SLOW_SAVE_NAME");
  g_log = getenv("VELMORA_SLOW_SAVE_LOG");
  g_failRead = getenv("VELMORA_FAIL_READ_OF");
  g_stopAt = getenv("VELMORA_SLOW_SAVE_STOP_AT");
  if (getenv("VELMORA_SLOW_SAVE_CHUNK")) g_chunk = strtoul(getenv("VELMORA_SLOW_SAVE_CHUNK"), NULL, 10);
  if (getenv("VELMORA_SLOW_SAVE_MS")) g_pauseMs = strtol(getenv("VELMORA_SLOW_SAVE_MS"), NULL, 10);
  if (getenv("VELMORA_SLOW_RECOVERY_MS")) g_recoveryPauseMs = strtol(getenv("VELMORA_SLOW_RECOVERY_MS"), NULL, 10);
  if (g_chunk == 0) g_chunk = 1;
  unsetenv("LD_PRELOAD");
}

static int EndsWith(const char* text, const char* end) {
  const size_t n = strlen(text), m = strlen(end);
  return n >= m && strcmp(text + n - m, end) == 0;
}

/* Whether `path` is the hidden temporary file of a save of the page. */
static int IsSaveTemporary(const char* path) {
  if (!g_name || !*g_name) return 0;
  const char* slash = strrchr(path, '/');
  const char* base = slash ? slash + 1 : path;
  return base[0] == '.' && strncmp(base + 1, g_name, strlen(g_name)) == 0 && base[1 + strlen(g_name)] == '.' &&
         EndsWith(base, ".tmp");
}

/* Whether `path` is the page itself. */
static int IsPage(const char* path) {
  if (!g_name || !*g_name) return 0;
  const char* slash = strrchr(path, '/');
  return strcmp(slash ? slash + 1 : path, g_name) == 0;
}

/* Whether `name` is the record of a save in place, or the hidden file it is written to first. */
static int IsRecord(const char* name) { return EndsWith(name, ".saving"); }
static int IsRecordTemporary(const char* path) { return strstr(path, ".saving.") && EndsWith(path, ".tmp"); }
static int IsRecoveryTemporary(const char* path) { return strstr(path, ".recovery.") && EndsWith(path, ".tmp"); }

static int FdPath(int fd, char* path, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, size - 1);
  if (n < 0) return 0;
  path[n] = '\0';
  return 1;
}

static void Log(const char* line) {
  if (!g_log) return;
  const int fd = open(g_log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[4400];
  const int n = snprintf(text, sizeof text, "%s\n", line);
  syscall(SYS_write, fd, text, (size_t)n);
  close(fd);
  if (g_stopAt && strcmp(line, g_stopAt) == 0) raise(SIGSTOP);
}

static void PauseFor(long ms) {
  struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

static void Pause(void) { PauseFor(g_pauseMs); }

/* A write of at most one chunk, logged as "`step` N" with N the bytes `total` counts so far. */
static ssize_t SlowWrite(int fd, const void* data, size_t size, size_t* total, const char* step) {
  const ssize_t n = real_write(fd, data, size < g_chunk ? size : g_chunk);
  if (n > 0) {
    *total += (size_t)n;
    char line[64];
    snprintf(line, sizeof line, "%s %zu", step, *total);
    Log(line);
    Pause();
  }
  return n;
}

ssize_t write(int fd, const void* data, size_t size) {
  char path[4096];
  if (!g_name || !FdPath(fd, path, sizeof path)) return real_write(fd, data, size);
  if (IsPage(path)) return SlowWrite(fd, data, size, &g_pageWritten, "page-write");
  if (IsSaveTemporary(path)) return SlowWrite(fd, data, size, &g_written, "write");
  if (IsRecordTemporary(path)) Log("record-write");
  return real_write(fd, data, size);
}

ssize_t read(int fd, void* data, size_t size) {
  char path[4096];
  if (g_failRead && *g_failRead && FdPath(fd, path, sizeof path) && EndsWith(path, g_failRead)) {
    errno = EIO;
    return -1;
  }
  return real_read(fd, data, size);
}

int fsync(int fd) {
  char path[4096];
  if (!g_name || !FdPath(fd, path, sizeof path)) return real_fsync(fd);
  struct stat info;
  char line[4200];
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    /* Logged only: every write of the program's own files ends with one. */
    snprintf(line, sizeof line, "fsync-folder %s", path);
    Log(line);
    return real_fsync(fd);
  }
  if (g_recoveryPauseMs >= 0 && IsRecoveryTemporary(path)) {
    Log("recovery-fsync");
    const int result = real_fsync(fd);
    PauseFor(g_recoveryPauseMs);
    return result;
  }
  if (IsPage(path)) {
    snprintf(line, sizeof line, "page-fsync");
    g_pageWritten = 0;
  } else if (IsRecordTemporary(path)) {
    snprintf(line, sizeof line, "record-fsync");
  } else if (IsSaveTemporary(path)) {
    snprintf(line, sizeof line, "fsync");
  } else {
    return real_fsync(fd);
  }
  Log(line);
  const int result = real_fsync(fd);
  Pause();
  return result;
}

int ftruncate(int fd, off_t length) {
  char path[4096];
  if (g_name && FdPath(fd, path, sizeof path) && IsPage(path)) {
    Log("page-truncate");
    Pause();
  }
  return real_ftruncate(fd, length);
}

int unlink(const char* path) {
  if (g_name && IsSaveTemporary(path)) Log("unlink-temporary");
  return real_unlink(path);
}

int unlinkat(int folder, const char* name, int flags) {
  const int result = real_unlinkat(folder, name, flags);
  if (g_name && result == 0 && IsRecord(name)) Log("record-removed");
  return result;
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  if (g_name && IsRecord(to)) Log("record-rename");
  return real_renameat(fromFolder, from, toFolder, to);
}

int rename(const char* from, const char* to) {
  if (!g_name || !IsSaveTemporary(from)) return real_rename(from, to);
  Log("rename");
  Pause();
  const int result = real_rename(from, to);
  g_written = 0;
  Log("renamed");
  Pause();
  return result;
}

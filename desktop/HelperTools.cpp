#include "desktop/HelperTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

extern char** environ;

namespace velmora::desktop {
namespace {

// The programs started in the background and not reaped yet.
std::vector<pid_t> g_running;

// Starts the program with its standard streams on /dev/null.
std::optional<pid_t> Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::nullopt;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return std::nullopt;
  return pid;
}

// Whether the process has ended (and is reaped now); with `wait`, once it has.
bool Reap(pid_t pid, bool wait) {
  int status = 0;
  pid_t result;
  while ((result = waitpid(pid, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  // Anything but "still running" means there is nothing left to reap.
  return result != 0;
}

}  // namespace

void RunToolIgnoringFailure(const std::vector<std::string>& argv) {
  if (const std::optional<pid_t> pid = Spawn(argv)) Reap(*pid, true);
}

void StartToolInBackground(const std::vector<std::string>& argv) {
  if (const std::optional<pid_t> pid = Spawn(argv)) g_running.push_back(*pid);
}

bool ReapEndedTools() {
  std::erase_if(g_running, [](pid_t pid) { return Reap(pid, false); });
  return g_running.empty();
}

void WaitForTools() {
  for (const pid_t pid : g_running) Reap(pid, true);
  g_running.clear();
}

}  // namespace velmora::desktop

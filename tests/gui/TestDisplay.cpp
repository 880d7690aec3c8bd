/*
 * Runs the display script as a child process tied to this one by two pipes. The script's output
 * brings the display's environment, which Start copies into this process up to the empty line; its
 * input stays open for as long as the display is wanted. End closes that input, waits for the
 * script and takes its exit status as the verdict.
 */
#include "TestDisplay.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace velmora::test {
namespace {

// One line of what the script prints; false at its end.
bool ReadLine(int fd, std::string& line) {
  line.clear();
  char c;
  // A last line without a line break counts as the end and is not returned.
  while (read(fd, &c, 1) == 1) {
    if (c == '\n') return true;
    line += c;
  }
  return false;
}

}  // namespace

bool TestDisplay::Start(const std::string& windowManager, const std::string& root) {
  int hold[2], announce[2];
  // Close-on-exec keeps m_hold out of child processes; a copy left open in one would keep the
  // script's input from ending.
  if (pipe2(hold, O_CLOEXEC) != 0) return false;
  if (pipe2(announce, O_CLOEXEC) != 0) {
    close(hold[0]);
    close(hold[1]);
    return false;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, hold[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files, announce[1], STDOUT_FILENO);
  const std::string script = VELMORA_TEST_SUPPORT_DIR "/test-display.sh";
  char* arguments[] = {const_cast<char*>(script.c_str()), const_cast<char*>(windowManager.c_str()),
                       const_cast<char*>(root.c_str()), nullptr};
  pid_t server = -1;
  const int spawned = posix_spawn(&server, script.c_str(), &files, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&files);
  close(hold[0]);
  // With this end still open here, ReadLine would wait forever on a script that died.
  close(announce[1]);
  m_server = spawned == 0 ? server : -1;
  m_hold = hold[1];
  // The display's environment, up to the empty line that says it is ready.
  bool ready = false;
  for (std::string line; spawned == 0 && ReadLine(announce[0], line);) {
    if (line.empty()) {
      ready = true;
      break;
    }
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
  }
  close(announce[0]);
  if (!ready) {
    std::fprintf(stderr, "cannot start the tests' display (%s)\n", script.c_str());
    End();
    return false;
  }
  unsetenv("WAYLAND_DISPLAY");
  return true;
}

bool TestDisplay::End() {
  // Closed before the wait, since the script runs until its input ends.
  if (m_hold >= 0) close(m_hold);
  m_hold = -1;
  // As a wait status, 1 means ended by a signal, so End returns false when nothing was started.
  int status = 1;
  if (m_server > 0 && waitpid(m_server, &status, 0) != m_server) status = 1;
  m_server = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velmora::test

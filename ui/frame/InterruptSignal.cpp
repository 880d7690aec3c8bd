#include "ui/frame/InterruptSignal.h"

#include <glib-unix.h>
#include <glib.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

namespace velmora::ui {
namespace {

constexpr std::int64_t kSecondInterruptWithinMs = 1000;

// Written by the handler, read in the main loop.
int g_wakeUp[2] = {-1, -1};
std::atomic<std::int64_t> g_lastInterruptMs{-1};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the signal handler needs a lock-free time stamp");
// While the first one's work runs (the page written into its recovery file), and whether a second
// one came meanwhile.
std::atomic<bool> g_handlingFirst{false};
std::atomic<bool> g_endAfterFirst{false};
struct sigaction g_previous {};

// The system's own end of SIGINT: at once, or once the handler that calls it returns.
void EndByInterrupt() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigaction(SIGINT, &standard, nullptr);
  raise(SIGINT);
}

std::int64_t MonotonicMs() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void OnInterrupt(int) {
  const int savedErrno = errno;
  const std::int64_t now = MonotonicMs();
  const std::int64_t last = g_lastInterruptMs.exchange(now);
  if (last >= 0 && now - last < kSecondInterruptWithinMs) {
    // Ending in the middle of the first one's work would lose the text it is keeping: the end
    // waits for that work, unless this is the third.
    if (g_handlingFirst && !g_endAfterFirst.exchange(true)) {
      errno = savedErrno;
      return;
    }
    EndByInterrupt();
  }
  const char byte = 1;
  if (write(g_wakeUp[1], &byte, 1) < 0) {
    // A full pipe has a wake-up waiting already.
  }
  errno = savedErrno;
}

}  // namespace

InterruptSignal::InterruptSignal(std::function<void()> interrupted) : m_interrupted(std::move(interrupted)) {
  if (pipe2(g_wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_source = g_unix_fd_add(
      g_wakeUp[0], G_IO_IN,
      [](gint fd, GIOCondition, gpointer self) -> gboolean {
        char bytes[64];
        while (read(fd, bytes, sizeof bytes) > 0) {
        }
        g_handlingFirst = true;
        static_cast<InterruptSignal*>(self)->m_interrupted();
        g_handlingFirst = false;
        if (g_endAfterFirst) EndByInterrupt();
        return G_SOURCE_CONTINUE;
      },
      this);
  struct sigaction catching {};
  catching.sa_handler = OnInterrupt;
  catching.sa_flags = SA_RESTART;
  sigemptyset(&catching.sa_mask);
  sigaction(SIGINT, &catching, &g_previous);
}

InterruptSignal::~InterruptSignal() {
  if (m_source == 0) return;
  sigaction(SIGINT, &g_previous, nullptr);
  g_source_remove(m_source);
  close(g_wakeUp[0]);
  close(g_wakeUp[1]);
  g_wakeUp[0] = g_wakeUp[1] = -1;
  g_lastInterruptMs = -1;
  g_endAfterFirst = false;
}

}  // namespace velmora::ui

// Ctrl+C in the terminal (SIGINT): the first one asks the program to end as SIGTERM does, through
// the main loop; a second one within a second ends the process at once, even while the main loop
// is busy (a save that hangs on a network disk), as a terminal's user expects, but not in the
// middle of the first one's work (the page written into its recovery file): then it ends as soon
// as that is done, or at a third. Only time stamps and flags, a byte written to a pipe and, for
// the second, the system's own end run inside the handler.
#pragma once

#include <functional>

namespace velmora::ui {

class InterruptSignal {
 public:
  // Catches SIGINT from now on; `interrupted` runs in the main loop after the first.
  explicit InterruptSignal(std::function<void()> interrupted);
  // SIGINT as it was before.
  ~InterruptSignal();
  InterruptSignal(const InterruptSignal&) = delete;
  InterruptSignal& operator=(const InterruptSignal&) = delete;

 private:
  std::function<void()> m_interrupted;
  unsigned m_source = 0;
};

}  // namespace velmora::ui

// Whether a person watches the program's output, and Ctrl+C from that person.
#pragma once

#include <atomic>

namespace velmora {

// Whether standard error is a terminal (and not a file, a pipe or a test's capture), where a
// progress bar may be drawn.
bool StandardErrorIsTerminal();

// From now on the first Ctrl+C sets `stop` instead of ending the program, so that work under
// way can end whole; a second one ends the program at once, as Ctrl+C does. A program that
// ignores Ctrl+C (started in the background) goes on ignoring it. `stop` outlives the run.
void StopOnInterrupt(std::atomic<bool>& stop);

// Ends the program as Ctrl+C would have ended it, once the work it stopped has ended: a shell
// that ran it sees the interrupt (a loop of commands stops), not an ordinary exit status.
[[noreturn]] void EndAsInterrupted();

}  // namespace velmora

// Whether a person watches the program's output.
#pragma once

namespace velmora {

// Whether standard error is a terminal (and not a file, a pipe or a test's capture), where a
// progress bar may be drawn.
bool StandardErrorIsTerminal();

}  // namespace velmora

#include "platform/Terminal.h"

#include <windows.h>

namespace velmora {

// A console, not a file or a pipe: only a console has a console mode.
bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace velmora

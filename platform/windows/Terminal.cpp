#include "platform/Terminal.h"

#include <windows.h>

#include <cstdio>

namespace velmora {

namespace {

std::atomic<bool>* g_stop = nullptr;

// On the console's own thread: the first Ctrl+C (or Ctrl+Break) is taken, the second left to the
// system's end.
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  return g_stop->exchange(true) ? FALSE : TRUE;
}

}  // namespace

// A console, not a file or a pipe: only a console has a console mode.
bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void StopOnInterrupt(std::atomic<bool>& stop) {
  g_stop = &stop;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void EndAsInterrupted() {
  std::fflush(nullptr);
  // The status of a console program that Ctrl+C ended.
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace velmora

#include "ui/frame/InterruptSignal.h"

#include <wx/app.h>

#include <windows.h>

#include <atomic>
#include <functional>

namespace velmora::ui {
namespace {

constexpr ULONGLONG kSecondInterruptWithinMs = 1000;

// Windows calls the console's handler on a thread of its own: the first Ctrl+C is handed to
// the main loop, a second one within a second ends the process there and then.
std::function<void()> g_interrupted;  // set and run on the main loop's thread only
std::atomic<bool> g_watching{false};
std::atomic<ULONGLONG> g_lastInterruptMs{0};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  const ULONGLONG now = GetTickCount64();
  const ULONGLONG last = g_lastInterruptMs.exchange(now);
  if (last != 0 && now - last < kSecondInterruptWithinMs) TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  if (wxTheApp && g_watching) wxTheApp->CallAfter([] {
    if (g_interrupted) g_interrupted();
  });
  return TRUE;
}

}  // namespace

// Ctrl+C reaches the editor only when it was started from a console window, which it shares.
InterruptSignal::InterruptSignal(std::function<void()> interrupted) : m_interrupted(std::move(interrupted)) {
  g_interrupted = m_interrupted;
  g_watching = true;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptSignal::~InterruptSignal() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  g_watching = false;
  g_interrupted = nullptr;
}

}  // namespace velmora::ui

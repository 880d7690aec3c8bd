#include "ui/frame/InterruptSignal.h"

#include <wx/app.h>

#include <windows.h>

#include <atomic>
#include <functional>

namespace velmora::ui {
namespace {

constexpr ULONGLONG kSecondInterruptWithinMs = 1000;

// Windows calls the console's handler on a thread of its own: the first Ctrl+C is handed to
// the main loop, a second one within a second ends the process there and then, unless the first
// one's work (the page written into its recovery file) is under way: then the end waits for it,
// unless a third comes.
std::function<void()> g_interrupted;  // set and run on the main loop's thread only
std::atomic<bool> g_watching{false};
std::atomic<ULONGLONG> g_lastInterruptMs{0};
std::atomic<bool> g_handlingFirst{false};
std::atomic<bool> g_endAfterFirst{false};

void EndByInterrupt() { TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT); }

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  const ULONGLONG now = GetTickCount64();
  const ULONGLONG last = g_lastInterruptMs.exchange(now);
  if (last != 0 && now - last < kSecondInterruptWithinMs) {
    if (g_handlingFirst && !g_endAfterFirst.exchange(true)) return TRUE;
    EndByInterrupt();
  }
  if (wxTheApp && g_watching) wxTheApp->CallAfter([] {
    if (!g_interrupted) return;
    g_handlingFirst = true;
    g_interrupted();
    g_handlingFirst = false;
    if (g_endAfterFirst) EndByInterrupt();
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
  g_lastInterruptMs = 0;
  g_endAfterFirst = false;
}

}  // namespace velmora::ui

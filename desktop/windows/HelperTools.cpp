#include "desktop/HelperTools.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/WideText.h"

namespace velmora::desktop {
namespace {

// The programs started in the background and not yet seen to end.
std::vector<HANDLE> g_running;

// The program, found as the system finds a command (the PATH), started without a window of
// its own; its process, or none.
HANDLE Start(const std::vector<std::string>& argv) {
  if (argv.empty()) return nullptr;
  std::wstring command;
  for (const std::string& argument : argv) {
    if (!command.empty()) command += L' ';
    command += L'"' + windows::Wide(argument) + L'"';
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

}  // namespace

void RunToolIgnoringFailure(const std::vector<std::string>& argv) {
  if (const HANDLE process = Start(argv)) {
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
  }
}

void StartToolInBackground(const std::vector<std::string>& argv) {
  if (const HANDLE process = Start(argv)) g_running.push_back(process);
}

bool ReapEndedTools() {
  std::erase_if(g_running, [](HANDLE process) {
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) return false;
    CloseHandle(process);
    return true;
  });
  return g_running.empty();
}

void WaitForTools() {
  for (HANDLE process : g_running) {
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
  }
  g_running.clear();
}

}  // namespace velmora::desktop

/*
 * Asks Windows for the running program's path and takes its folder from that; an empty path means
 * failure.
 */
#include "platform/ExecutablePath.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace velmora {

std::string GetExecutablePath() {
  // Any length Windows allows: the buffer grows until the whole name fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A length equal to the buffer's size means the name was cut short.
    if (length < buffer.size()) return windows::Utf8(std::wstring_view(buffer.data(), length));
    // Doubling from 260 gives 33280 after seven rounds, the last size tried.
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace velmora

std::string GetModuleDirectory() {
  const std::string path = velmora::GetExecutablePath();
  if (path.empty()) return ".\\";
  return velmora::DirectoryOfPath(path, velmora::PathSyntax::WindowsUtf8);
}

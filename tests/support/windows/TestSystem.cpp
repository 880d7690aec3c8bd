/*
 * Windows backing for the test helpers: it creates scratch folders, asks the system's own code
 * page 932 converter, and changes environment variables. Text crosses the interface as UTF-8 and
 * becomes UTF-16 only around the Win32 calls. Failed conversions come back as nullopt and a failed
 * folder as an empty string, so callers have to look at the result.
 */
#include "tests/support/TestSystem.h"

#include <windows.h>

#include <cstdlib>
#include <random>

#include "platform/windows/WideText.h"

namespace velmora::test {

std::string MakeScratchFolder() {
  wchar_t temporary[MAX_PATH + 1] = {};
  if (GetTempPathW(MAX_PATH + 1, temporary) == 0) return {};
  std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring folder = std::wstring(temporary) + L"velmora-test-" + std::to_wstring(random());
    if (CreateDirectoryW(folder.c_str(), nullptr)) return windows::Utf8(folder);
  }
  return {};
}

std::optional<char32_t> SystemCp932Character(std::string_view bytes) {
  wchar_t out[2] = {};
  const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), out, 2);
  // Room for two units tells one character from more: "AB" gives 2, an error gives 0, and both end
  // as nullopt.
  if (length != 1) return std::nullopt;
  return static_cast<char32_t>(out[0]);
}

std::optional<std::string> SystemCp932Bytes(std::string_view utf8) {
  const std::wstring wide = windows::Wide(utf8);
  if (wide.empty()) return std::string();
  BOOL lost = FALSE;
  const int size = static_cast<int>(wide.size());
  std::string out(wide.size() * 2, '\0');
  const int length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), size, out.data(),
                                         static_cast<int>(out.size()), nullptr, &lost);
  if (length <= 0 || lost) return std::nullopt;
  out.resize(static_cast<std::size_t>(length));
  return out;
}

void SetEnvironment(const char* name, const char* value) {
  // Both the C library's copy and the process's own: the program reads the latter.
  const std::wstring wideName = windows::Wide(name);
  const std::wstring wideValue = value ? windows::Wide(value) : std::wstring();
  _wputenv_s(wideName.c_str(), wideValue.c_str());
  // A null value removes the variable: _wputenv_s does that for an empty string,
  // SetEnvironmentVariableW for a null pointer.
  SetEnvironmentVariableW(wideName.c_str(), value ? wideValue.c_str() : nullptr);
}

}  // namespace velmora::test

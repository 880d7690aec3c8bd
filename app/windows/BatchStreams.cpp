/*
 * Gives the batch command its arguments and its input on Windows, with arguments and error
 * messages as UTF-8. OpenNamedInput examines a handle before it wraps it in a HandleStream, which
 * then owns it; standard input is wrapped the same way but only borrowed. A refused file is told
 * in the result's fields, a failed read by -1 and a message.
 */
#include "app/BatchStreams.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/windows/WideText.h"

namespace velmora::batch {
namespace {

// The system's own words for an error, in the user's language, on one line.
std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system makes the buffer and stores its address in
  // text, hence the cast; LocalFree has to release it. When no message is found, the number stands
  // in, as in "error 5".
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
    message.pop_back();
  for (wchar_t& c : message)
    if (c == L'\r' || c == L'\n') c = L' ';
  return windows::Utf8(message);
}

class HandleStream : public InputStream {
 public:
  HandleStream(HANDLE handle, bool owned) : m_handle(handle), m_owned(owned) {}
  ~HandleStream() override {
    if (m_owned) CloseHandle(m_handle);
  }
  long Read(char* data, std::size_t size, std::string& failure) override {
    DWORD got = 0;
    // At most 1 GiB a call, which fits both the DWORD count and the 32-bit long returned; a larger
    // request is read in part.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (ReadFile(m_handle, data, wanted, &got, nullptr)) return static_cast<long>(got);
    const DWORD error = GetLastError();
    // The writer of a pipe has closed it: the end of the input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    failure = SystemMessage(error);
    return -1;
  }

 private:
  HANDLE m_handle;
  bool m_owned;
};

}  // namespace

std::vector<std::string> CommandArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  // Taken from the wide command line, as argv can lose characters outside the ANSI code page.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(windows::Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  // In text mode a page's CR LF would go out as CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
}

std::unique_ptr<InputStream> StandardInput() {
  return std::make_unique<HandleStream>(GetStdHandle(STD_INPUT_HANDLE), false);
}

OpenedInput OpenNamedInput(const std::string& path, std::size_t maxBytes) {
  OpenedInput opened;
  // Every sharing allowed: an editor that holds the page open does not keep it from being read.
  const HANDLE handle = CreateFileW(windows::Wide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    opened.failure = SystemMessage(GetLastError());
    return opened;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    opened.failure = "not a regular file (only - reads a stream)";
  } else if (!GetFileInformationByHandle(handle, &info) || !GetFileSizeEx(handle, &size)) {
    opened.failure = SystemMessage(GetLastError());
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, so it gets this message and not a denied
    // access.
    opened.failure = "a folder, not a page";
  } else if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
    // A file of exactly maxBytes still passes.
    opened.tooLarge = true;
  } else {
    opened.size = static_cast<std::size_t>(size.QuadPart);
    // The stream closes the handle from here on, so this branch returns before the CloseHandle
    // below, which serves the refusals.
    opened.stream = std::make_unique<HandleStream>(handle, true);
    return opened;
  }
  CloseHandle(handle);
  return opened;
}

}  // namespace velmora::batch

/*
 * Opens a Win32 handle and wraps it in a C library descriptor, which then owns it: closing the
 * descriptor closes both.
 */
#include "platform/windows/FileDescriptor.h"

#include <fcntl.h>
#include <io.h>

#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"

namespace velmora::windows {

int OpenDescriptor(const std::string& path, DWORD access, DWORD creation, DWORD flags, FileError& error) {
  const HANDLE handle = CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, creation, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastFileError();
    return -1;
  }
  // Read and write together give _O_RDWR; an access of 0 or DELETE alone ends as _O_RDONLY.
  // _O_BINARY keeps line ends untranslated.
  const int mode = _O_BINARY | ((access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? _O_RDWR : _O_WRONLY) : _O_RDONLY);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), mode);
  if (fd < 0) {
    // No descriptor has taken the handle over, so it is closed here.
    CloseHandle(handle);
    error = FileError::Generic;
    return -1;
  }
  error = FileError::None;
  return fd;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

void CloseDescriptor(int fd) { _close(fd); }

}  // namespace velmora::windows

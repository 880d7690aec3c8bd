/*
 * Sorts Windows error codes into the few FileError kinds with one switch. LastFileError reads the
 * calling thread's last error, so it has to run before another API call can overwrite that code.
 */
#include "platform/windows/WindowsError.h"

#include <windows.h>

namespace velmora::windows {

FileError FileErrorFromWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS:
      return FileError::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return FileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_INVALID_ACCESS:
    case ERROR_PRIVILEGE_NOT_HELD:
      return FileError::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return FileError::SharingViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileError::DiskFull;
    // A code not listed above, such as ERROR_FILE_EXISTS, comes out as Generic.
    default:
      return FileError::Generic;
  }
}

FileError LastFileError() { return FileErrorFromWindowsError(GetLastError()); }

}  // namespace velmora::windows

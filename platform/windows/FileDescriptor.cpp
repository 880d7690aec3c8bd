#include "platform/windows/FileDescriptor.h"

#include <aclapi.h>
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
  const int mode = _O_BINARY | ((access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? _O_RDWR : _O_WRONLY) : _O_RDONLY);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), mode);
  if (fd < 0) {
    CloseHandle(handle);
    error = FileError::Generic;
    return -1;
  }
  error = FileError::None;
  return fd;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

void CloseDescriptor(int fd) { _close(fd); }

bool OwnedByUser(HANDLE handle) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS)
    return true;
  bool ours = false;
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    char buffer[256];
    DWORD size = 0;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
      ours = EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof administrators;
    BOOL member = FALSE;
    if (!ours && CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &sidSize) &&
        EqualSid(owner, administrators) && CheckTokenMembership(nullptr, administrators, &member))
      ours = member;
    CloseHandle(token);
  }
  LocalFree(descriptor);
  return ours;
}

}  // namespace velmora::windows

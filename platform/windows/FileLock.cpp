#include "platform/FileLock.h"

#include <windows.h>

#include <utility>

#include "platform/windows/FileDescriptor.h"

namespace velmora {
namespace {

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

std::optional<FileLock> FileLock::TryLock(const std::string& path) {
  FileError error = FileError::None;
  // A link (a reparse point) is opened as itself and refused, as O_NOFOLLOW refuses one.
  const int fd = windows::OpenDescriptor(path, GENERIC_READ | DELETE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
  if (fd < 0) return std::nullopt;
  const HANDLE handle = windows::HandleOf(fd);
  OVERLAPPED first{};
  BY_HANDLE_FILE_INFORMATION held{};
  const bool locked = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first);
  bool sound = locked && GetFileInformationByHandle(handle, &held) &&
               (held.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
  if (sound) {
    // Still the file of that name: a rival that took it meanwhile has removed it.
    const int named = windows::OpenDescriptor(path, 0, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
    BY_HANDLE_FILE_INFORMATION now{};
    sound = named >= 0 && GetFileInformationByHandle(windows::HandleOf(named), &now) && SameFile(held, now);
    if (named >= 0) windows::CloseDescriptor(named);
  }
  if (!sound) {
    windows::CloseDescriptor(fd);
    return std::nullopt;
  }
  return FileLock(path, fd);
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_path(std::exchange(other.m_path, {})), m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) windows::CloseDescriptor(m_fd);
    m_path = std::exchange(other.m_path, {});
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_fd >= 0) windows::CloseDescriptor(m_fd);
}

void FileLock::RemoveAndRelease() {
  if (m_fd < 0) return;
  // Removed through the locked handle itself: the name goes when the handle closes, so nobody
  // can lock the old file under that name in between.
  FILE_DISPOSITION_INFO remove{TRUE};
  SetFileInformationByHandle(windows::HandleOf(m_fd), FileDispositionInfo, &remove, sizeof remove);
  windows::CloseDescriptor(m_fd);
  m_fd = -1;
}

}  // namespace velmora

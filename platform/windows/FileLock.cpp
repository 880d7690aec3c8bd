#include "platform/FileLock.h"

#include <windows.h>

#include <utility>

#include "platform/windows/FileDescriptor.h"

namespace velmora {

std::optional<FileLock> FileLock::TryLock(const std::string& path) {
  const int fd = windows::OpenLocked(path, false);
  if (fd < 0) return std::nullopt;
  return FileLock(path, fd, std::nullopt, path);
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_path(std::exchange(other.m_path, {})),
      m_fd(std::exchange(other.m_fd, -1)),
      m_folder(std::exchange(other.m_folder, std::nullopt)),
      m_name(std::exchange(other.m_name, {})) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) windows::CloseDescriptor(m_fd);
    m_path = std::exchange(other.m_path, {});
    m_fd = std::exchange(other.m_fd, -1);
    m_folder = std::exchange(other.m_folder, std::nullopt);
    m_name = std::exchange(other.m_name, {});
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_fd >= 0) windows::CloseDescriptor(m_fd);
}

void FileLock::RemoveAndRelease() {
  if (m_fd < 0) return;
  // Removed through the locked handle itself, which never follows a link: the name goes when
  // the handle closes, so nobody can lock the old file under that name in between.
  FILE_DISPOSITION_INFO remove{TRUE};
  SetFileInformationByHandle(windows::HandleOf(m_fd), FileDispositionInfo, &remove, sizeof remove);
  windows::CloseDescriptor(m_fd);
  m_fd = -1;
}

}  // namespace velmora

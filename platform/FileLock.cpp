#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace velmora {

std::optional<FileLock> FileLock::TryLock(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat held {};
  struct stat named {};
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (!locked || fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || lstat(path.c_str(), &named) != 0 ||
      held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
    close(fd);
    return std::nullopt;
  }
  return FileLock(path, fd);
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_path(std::exchange(other.m_path, {})), m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) close(m_fd);
    m_path = std::exchange(other.m_path, {});
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_fd >= 0) close(m_fd);
}

void FileLock::RemoveAndRelease() {
  if (m_fd < 0) return;
  unlink(m_path.c_str());
  close(m_fd);
  m_fd = -1;
}

}  // namespace velmora

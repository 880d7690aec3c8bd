/*
 * Takes an flock on a file and keeps its descriptor open for as long as the lock is held; closing
 * it lets go. OpenLocked opens, locks and checks, TryLock wraps the descriptor in a FileLock, and
 * a move leaves -1 behind so that one object alone closes it.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/Descriptors.h"

namespace velmora {

namespace posix {

int OpenLocked(int folder, const std::string& name, bool ownFileOnly) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat held {};
  struct stat named {};
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  // The lock belongs to the opened file, not to its name: between openat and flock a rival may
  // have removed or replaced it. Equal device and inode numbers show that the name still leads to
  // the locked file.
  if (!locked || fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || (ownFileOnly && !IsOwnFile(held)) ||
      fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || held.st_dev != named.st_dev ||
      held.st_ino != named.st_ino) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace posix

std::optional<FileLock> FileLock::TryLock(const std::string& path) {
  const int fd = posix::OpenLocked(AT_FDCWD, path, false);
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
    if (m_fd >= 0) close(m_fd);
    m_path = std::exchange(other.m_path, {});
    m_fd = std::exchange(other.m_fd, -1);
    m_folder = std::exchange(other.m_folder, std::nullopt);
    m_name = std::exchange(other.m_name, {});
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_fd >= 0) close(m_fd);
}

void FileLock::RemoveAndRelease() {
  if (m_fd < 0) return;
  if (m_folder) {
    m_folder->RemoveOwnFile(m_name);
  } else {
    unlink(m_path.c_str());
  }
  close(m_fd);
  // With -1 here, a second call and the destructor do nothing.
  m_fd = -1;
}

}  // namespace velmora

// A lock file that a running instance holds for as long as it runs (flock), so that a later
// start can tell the files of live instances from those a killed instance left behind: the
// system drops the lock when its process ends, however it ends.
#pragma once

#include <optional>
#include <string>

#include "platform/PrivateFolder.h"

namespace velmora {

class FileLock {
 public:
  // Locks the file at `path` when nobody holds it: a file of this instance just made, or one
  // that an instance which no longer runs left. Nothing when another process holds it, when it
  // cannot be opened, or when it is no longer at `path` once locked (a rival that took it
  // meanwhile has removed it). A symbolic link is not followed. PrivateFolder::TryLock locks a
  // file of a private folder.
  static std::optional<FileLock> TryLock(const std::string& path);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // Lets go of the lock; the file stays.
  ~FileLock();

  const std::string& Path() const { return m_path; }
  // Removes the file, then lets go: whoever locks that name afterwards has a new file.
  void RemoveAndRelease();

 private:
  friend class PrivateFolder;
  FileLock(std::string path, int fd, std::optional<PrivateFolder> folder, std::string name)
      : m_path(std::move(path)), m_fd(fd), m_folder(std::move(folder)), m_name(std::move(name)) {}

  std::string m_path;
  int m_fd = -1;
  // The folder that holds the file as `m_name`, when it was locked through one.
  std::optional<PrivateFolder> m_folder;
  std::string m_name;
};

}  // namespace velmora

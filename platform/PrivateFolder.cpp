/*
 * Keeps a folder for the user alone and reaches its files through one open descriptor instead of
 * by path. Open makes the folder, opens it and checks owner and mode on the descriptor; a refusal
 * yields an object without a handle, on which the other methods give their empty or failing
 * answer. Because names are resolved against that descriptor, they stay in the folder that was
 * checked even if its path is later renamed or replaced.
 */
#include "platform/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Descriptors.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/TempFileName.h"

namespace velmora {

// Owns the descriptor. It is held through a shared pointer and cannot be copied, so the descriptor
// is closed once, when the last holder goes.
struct PrivateFolder::Handle {
  int fd = -1;
  explicit Handle(int descriptor) : fd(descriptor) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { close(fd); }
};

namespace {

// Looks at the path again after a failed open, without following a link, just to name the reason.
// A real folder that could not be opened is NotMade too.
FolderRefusal WhyNotOpened(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return FolderRefusal::NotMade;
  if (S_ISLNK(info.st_mode)) return FolderRefusal::SymbolicLink;
  if (!S_ISDIR(info.st_mode)) return FolderRefusal::NotAFolder;
  return FolderRefusal::NotMade;
}

}  // namespace

PrivateFolder PrivateFolder::Open(const std::string& path) {
  if (path.empty() || path.front() != '/') return PrivateFolder(path, FolderRefusal::NotMade, nullptr);
  // Every missing folder on the way, for the user alone: a state folder made here is nobody else's.
  MakeFolders(path);
  // O_NOFOLLOW refuses a link as the last part of the path; links in earlier parts are still
  // followed.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return PrivateFolder(path, WhyNotOpened(path), nullptr);
  // Taken into a handle before the checks, so that each refusal below closes the descriptor.
  auto handle = std::make_shared<const Handle>(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return PrivateFolder(path, FolderRefusal::NotAFolder, nullptr);
  // Comes before the mode is touched: root could otherwise change the mode of another user's
  // folder.
  if (info.st_uid != geteuid()) return PrivateFolder(path, FolderRefusal::OtherOwner, nullptr);
  // The mask includes the setuid, setgid and sticky bits, so 02700 is reset to 0700 just as 0755
  // is.
  if ((info.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0)
    return PrivateFolder(path, FolderRefusal::NotPrivate, nullptr);
  return PrivateFolder(path, FolderRefusal::None, std::move(handle));
}

std::string PrivateFolder::PathOf(std::string_view name) const {
  return m_path.empty() || m_path.back() == '/' ? m_path + std::string(name) : m_path + "/" + std::string(name);
}

// An empty list can also mean that the folder was refused or could not be listed. The order is
// whatever readdir gives.
std::vector<std::string> PrivateFolder::Names() const {
  std::vector<std::string> names;
  if (!m_handle) return names;
  // A description of its own, so that each listing starts at the beginning.
  const int fd = openat(m_handle->fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  // On success the stream owns `fd` and closedir closes it; only after a failure must it be closed
  // by hand.
  DIR* entries = fdopendir(fd);
  if (!entries) {
    close(fd);
    return names;
  }
  while (const dirent* entry = readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(entries);
  return names;
}

// True for an entry of any kind, a dangling link included, as the link itself is looked at. Any
// failure of the look counts as absent.
bool PrivateFolder::Holds(const std::string& name) const {
  struct stat info {};
  return m_handle && fstatat(m_handle->fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool PrivateFolder::HoldsOwnFile(const std::string& name) const {
  struct stat info {};
  return m_handle && fstatat(m_handle->fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && posix::IsOwnFile(info);
}

// Whole seconds, with 0 for a file that cannot be looked at; a link gives its own time.
std::time_t PrivateFolder::WrittenAt(const std::string& name) const {
  struct stat info {};
  if (!m_handle || fstatat(m_handle->fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return info.st_mtim.tv_sec;
}

PageReadResult PrivateFolder::ReadOwnFile(const std::string& name, std::size_t maxBytes) const {
  if (!m_handle) return {FileError::NotFound, {}};
  return posix::ReadOwnFileAt(m_handle->fd, name, maxBytes);
}

NewFile PrivateFolder::CreateNew(const std::string& name) const {
  if (!m_handle) return NewFile::Failed;
  // O_EXCL makes the test and the creation one step: of two instances asking for the same name,
  // one gets Made and the other NameTaken.
  const int fd = openat(m_handle->fd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
  close(fd);
  return NewFile::Made;
}

// The text goes into a temporary file in the same folder and is renamed over `name`, so a reader
// finds the old text or the new, and a failure before the rename leaves the old file in place.
FileError PrivateFolder::WriteWhole(const std::string& name, std::string_view bytes) const {
  if (!m_handle) return FileError::NotFound;
  const int folder = m_handle->fd;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = HiddenTemporaryName(name);
    fd = openat(folder, temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a taken temporary name is worth another try; other errors would come back each time.
    if (fd < 0 && errno != EEXIST) return posix::LastError();
  }
  if (fd < 0) return FileError::Generic;
  FileError error = posix::WriteAll(fd, bytes);
  // Flushed before the rename, so that after a crash the name does not lead to text that never
  // reached the disk.
  if (error == FileError::None && fsync(fd) != 0) error = posix::LastError();
  if (close(fd) != 0 && error == FileError::None) error = posix::LastError();
  // The rename replaces the name itself: a link planted there is replaced, never followed.
  if (error == FileError::None && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
    error = posix::LastError();
  if (error != FileError::None) {
    unlinkat(folder, temporary.c_str(), 0);
    return error;
  }
  // Makes the rename itself last. Its outcome is not reported, since the new text is already under
  // its name.
  posix::SyncFolder(folder);
  return FileError::None;
}

void PrivateFolder::RemoveOwnFile(const std::string& name) const {
  if (m_handle) posix::RemoveOwnFileAt(m_handle->fd, name);
}

std::optional<FileLock> PrivateFolder::TryLock(const std::string& name) const {
  if (!m_handle) return std::nullopt;
  const int fd = posix::OpenLocked(m_handle->fd, name, true);
  // Every failure gives the same empty answer; the caller is not told why the lock was not had.
  if (fd < 0) return std::nullopt;
  return FileLock(PathOf(name), fd, *this, name);
}

}  // namespace velmora

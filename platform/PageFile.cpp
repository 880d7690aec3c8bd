#include "platform/PageFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Descriptors.h"
#include "platform/FileAttributes.h"
#include "platform/PageFileParts.h"
#include "platform/TempFileName.h"

namespace velmora {
namespace {

using page_file::JournalEntry;

ssize_t WriteSome(int fd, const void* data, std::size_t size) {
  return page_file::WriteHook() ? page_file::WriteHook()(fd, data, size) : ::write(fd, data, size);
}

ssize_t ReadSome(int fd, void* data, std::size_t size) {
  return page_file::ReadHook() ? page_file::ReadHook()(fd, data, size) : ::read(fd, data, size);
}

using posix::LastError;
using posix::WriteAll;

// Everything up to the last slash: the folder that holds `path`.
std::string DirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a save to `path` replaces: symbolic links followed to their end, so that the
// link stays and its target gets the new bytes. A missing final name is a new file.
FileError FollowLinks(std::string path, std::string& target) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return LastError();
      target = path;
      return FileError::None;
    }
    if (!S_ISLNK(st.st_mode)) {
      target = path;
      return FileError::None;
    }
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) return LastError();
    if (static_cast<std::size_t>(length) >= sizeof link) return FileError::Generic;
    const std::string destination(link, static_cast<std::size_t>(length));
    path = !destination.empty() && destination.front() == '/' ? destination : DirectoryPart(path) + "/" + destination;
  }
  return FileError::Generic;  // a loop of links
}

// A new name for the new file beside `target`, hidden. Long names are shortened so that the
// temporary name still fits the file system's limit.
std::string TemporaryNameFor(const std::string& target) {
  return DirectoryPart(target) + "/" + HiddenTemporaryName(NamePart(target).substr(0, 100));
}

void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  posix::SyncFolder(fd);
  close(fd);
}

// The new file beside the one a save replaces: hidden, and removed again unless the save keeps it.
struct TemporaryFile {
  std::string path;
  int fd = -1;

  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { Discard(); }

  FileError Create(const std::string& target, mode_t mode) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      path = TemporaryNameFor(target);
      fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) return FileError::None;
      path.clear();
      if (errno != EEXIST) return LastError();
    }
    return FileError::Generic;
  }
  FileError Close() {
    const int closed = close(fd);
    fd = -1;
    return closed == 0 ? FileError::None : LastError();
  }
  // The file stays where it is (renamed into place, or kept for the user); forgotten here.
  void Keep() { path.clear(); }
  void Discard() {
    if (fd >= 0) close(fd);
    fd = -1;
    if (!path.empty()) unlink(path.c_str());
    path.clear();
  }
};

// The old file's owner, group, mode and extended attributes on the new file `fd`. `aclKept` is
// false when the old file's access cannot be carried: its ACL (or, without one, the absence of
// one) could not be set, or the ACL would apply to another owner or group than it did.
FileError CarryOver(const std::string& target, const struct stat& old, int fd, bool& aclKept) {
  // The owner only where allowed (root, or a group the user belongs to); the mode after it,
  // since a change of owner clears the set-id bits.
  if (old.st_uid != geteuid() || old.st_gid != getegid()) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  const AclCopy acl = CopyExtendedAttributes(target, fd);
  if (fchmod(fd, old.st_mode & 07777) != 0) return LastError();
  aclKept = acl == AclCopy::NoAcl;
  if (acl == AclCopy::Kept) {
    struct stat now;
    aclKept = fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
  }
  return FileError::None;
}

int Reserve(int fd, std::int64_t length) {
  if (const test_hooks::ReserveFunction hook = page_file::ReserveHook()) return hook(fd, static_cast<off_t>(length));
#ifdef FALLOC_FL_KEEP_SIZE
  return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length));
#else
  errno = EOPNOTSUPP;
  return -1;
#endif
}

const page_file::OpenPageCalls kOpenPageCalls{
    WriteSome,
    Reserve,
    [](int fd, std::int64_t offset) { return lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? LastError() : FileError::None; },
    [](int fd, std::int64_t length) { return ftruncate(fd, static_cast<off_t>(length)) != 0 ? LastError() : FileError::None; },
    [](int fd) { return fsync(fd) != 0 ? LastError() : FileError::None; },
};

// The page's lock for a save in place (page_file::WaitForTurn).
page_file::TurnTry TryTurn(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return page_file::TurnTry::Taken;
  return errno == EWOULDBLOCK || errno == EINTR ? page_file::TurnTry::HeldByAnother : page_file::TurnTry::NoLocks;
}

// Writes `bytes` into the old file itself, which keeps its every name, owner and attribute. The
// complete text is already in `temporary`: it is removed once the old file holds all of it, and
// kept (and named in the result) when the copy failed after the old file may have changed.
SaveResult CopyIntoOldFile(const std::string& target, std::string_view bytes, TemporaryFile& temporary,
                           InPlaceSaveJournal* journal) {
  const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {LastError(), {}};
  struct stat old;
  FileError turn = page_file::WaitForTurn([fd] { return TryTurn(fd); });
  if (turn == FileError::None && fstat(fd, &old) != 0) turn = LastError();
  if (turn != FileError::None) {
    close(fd);
    return {turn, {}};
  }
  const JournalEntry entry(journal, target, temporary.path);
  bool changed = false;
  FileError error = page_file::WriteOverPage(fd, bytes, old.st_size, kOpenPageCalls, changed);
  if (close(fd) != 0 && error == FileError::None) error = LastError();
  if (error != FileError::None && !changed) return {error, {}};
  if (error != FileError::None) {
    SaveResult result{error, temporary.path};
    temporary.Keep();
    return result;
  }
  temporary.Discard();
  SyncDirectory(DirectoryPart(target));
  return {};
}

}  // namespace

PageReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  // Not blocking, so that a named pipe cannot hang the open; it is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {LastError(), {}};
  PageReadResult result = posix::ReadAll(fd, maxBytes);
  close(fd);
  return result;
}

PageReadResult ReadPageFile(const std::string& path) { return ReadFileBytes(path, kMaxPageBytes); }

PageReadResult ReadOwnFileBytes(const std::string& path, std::size_t maxBytes) {
  return posix::ReadOwnFileAt(AT_FDCWD, path, maxBytes);
}

void RemoveOwnFile(const std::string& path) { posix::RemoveOwnFileAt(AT_FDCWD, path); }

SaveResult SaveFile(const std::string& path, std::string_view bytes, mode_t newFileMode, InPlaceSaveJournal* journal) {
  std::string target;
  if (const FileError error = FollowLinks(path, target); error != FileError::None) return {error, {}};

  struct stat old;
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return {LastError(), {}};
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return {FileError::AccessDenied, {}};
    // A file the user may not write stays as it is, as it would with a write in place.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return {LastError(), {}};
  }

  // Every name of a page with several must show the new text, which only a write into the file
  // itself gives; so does an ACL that a new file cannot carry.
  bool inPlace = replacing && old.st_nlink > 1;
  TemporaryFile temporary;
  if (!inPlace) {
    // A new file gets its mode through the umask; a replacement gets the old file's mode and
    // attributes.
    if (const FileError error = temporary.Create(target, replacing ? 0600 : newFileMode); error != FileError::None)
      return {error, {}};
    if (replacing) {
      bool aclKept = true;
      if (const FileError error = CarryOver(target, old, temporary.fd, aclKept); error != FileError::None)
        return {error, {}};
      if (!aclKept) {
        // The half-dressed file is no use: the copy that goes into the old file stays private.
        temporary.Discard();
        inPlace = true;
      }
    }
  }
  if (inPlace) {
    if (const FileError error = temporary.Create(target, 0600); error != FileError::None) return {error, {}};
  }

  // All of the new text is on disk before the old file is touched: a full disk fails here.
  if (const FileError error = WriteAll(temporary.fd, bytes); error != FileError::None) return {error, {}};
  if (fsync(temporary.fd) != 0) return {LastError(), {}};
  if (const FileError error = temporary.Close(); error != FileError::None) return {error, {}};

  if (inPlace) return CopyIntoOldFile(target, bytes, temporary, journal);
  if (rename(temporary.path.c_str(), target.c_str()) != 0) return {LastError(), {}};
  temporary.Keep();
  SyncDirectory(DirectoryPart(target));
  return {};
}

FileError WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode) {
  return SaveFile(path, bytes, newFileMode).error;
}

// The whole temporary file under the name `path`.
FileError MoveNewFileInPlace(TemporaryFile& temporary, const std::string& path, IfFileExists existing) {
  if (existing == IfFileExists::Replace) {
    if (rename(temporary.path.c_str(), path.c_str()) != 0) return LastError();
  } else if (renameat2(AT_FDCWD, temporary.path.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return FileError::Exists;
    if (errno != EINVAL && errno != ENOSYS) return LastError();
    // A file system without that rename (some network ones): a hard link never replaces either,
    // and the temporary name goes with the temporary file.
    if (link(temporary.path.c_str(), path.c_str()) != 0) return errno == EEXIST ? FileError::Exists : LastError();
    return FileError::None;
  }
  temporary.Keep();
  return FileError::None;
}

FileError WriteNewFile(const std::string& path, std::string_view bytes, IfFileExists existing, mode_t newFileMode) {
  TemporaryFile temporary;
  if (const FileError error = temporary.Create(path, newFileMode); error != FileError::None) return error;
  if (const FileError error = WriteAll(temporary.fd, bytes); error != FileError::None) return error;
  if (const FileError error = temporary.Close(); error != FileError::None) return error;
  return MoveNewFileInPlace(temporary, path, existing);
}

FileError CopyToNewFile(const std::string& from, const std::string& to, IfFileExists existing) {
  const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (source < 0) return LastError();
  struct stat st;
  FileError error = fstat(source, &st) != 0 ? LastError() : FileError::None;
  if (error == FileError::None && !S_ISREG(st.st_mode)) error = FileError::AccessDenied;
  TemporaryFile temporary;
  if (error == FileError::None) error = temporary.Create(to, 0666);
  std::string buffer(1 << 17, '\0');
  while (error == FileError::None) {
    const ssize_t n = ReadSome(source, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno != EINTR) error = LastError();
    } else if (n == 0) {
      break;
    } else {
      error = WriteAll(temporary.fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
  }
  close(source);
  if (error == FileError::None) error = temporary.Close();
  return error == FileError::None ? MoveNewFileInPlace(temporary, to, existing) : error;
}

void FlushFolder(const std::string& folder) { SyncDirectory(folder); }

std::optional<FileStamp> ReadFileStamp(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool IsWritableFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

namespace posix {

FileError LastError() { return FileErrorFromErrno(errno); }

bool IsOwnFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_nlink == 1 &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

FileError WriteAll(int fd, std::string_view bytes) { return page_file::WriteWhole(fd, bytes, WriteSome); }

PageReadResult ReadAll(int fd, std::size_t maxBytes) {
  PageReadResult result;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    result.error = LastError();
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = FileError::AccessDenied;
    return result;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    result.error = FileError::TooLarge;
    return result;
  }
  return page_file::ReadToTheEnd(fd, static_cast<std::size_t>(st.st_size), maxBytes, ReadSome);
}

PageReadResult ReadOwnFileAt(int folder, const std::string& name, std::size_t maxBytes) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {errno == ELOOP ? FileError::AccessDenied : LastError(), {}};
  struct stat info {};
  PageReadResult result;
  if (fstat(fd, &info) != 0 || !IsOwnFile(info)) {
    result.error = FileError::AccessDenied;
  } else {
    result = ReadAll(fd, maxBytes);
  }
  close(fd);
  return result;
}

void RemoveOwnFileAt(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && IsOwnFile(info))
    unlinkat(folder, name.c_str(), 0);
}

void SyncFolder(int folder) {
  // The new file is already in place; a folder that cannot be synced leaves it there.
  fsync(folder);
}

}  // namespace posix

}  // namespace velmora

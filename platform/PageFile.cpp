#include "platform/PageFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <limits.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

test_hooks::WriteFunction g_writeFunction = nullptr;
test_hooks::ReadFunction g_readFunction = nullptr;

ssize_t WriteSome(int fd, const void* data, std::size_t size) {
  return g_writeFunction ? g_writeFunction(fd, data, size) : ::write(fd, data, size);
}

ssize_t ReadSome(int fd, void* data, std::size_t size) {
  return g_readFunction ? g_readFunction(fd, data, size) : ::read(fd, data, size);
}

FileError LastError() { return FileErrorFromErrno(errno); }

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

// A name for the new file beside `target`, hidden, and not yet in use.
std::string TemporaryNameFor(const std::string& target, unsigned attempt) {
  thread_local std::mt19937 random{std::random_device{}()};
  // Long names are shortened so the temporary name still fits the file system's limit.
  const std::string name = NamePart(target).substr(0, 100);
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08x%02x.tmp", static_cast<unsigned>(random()), attempt & 0xFF);
  return DirectoryPart(target) + "/." + name + suffix;
}

void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The new file is already in place; a folder that cannot be synced leaves it there.
  fsync(fd);
  close(fd);
}

}  // namespace

PageReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  PageReadResult result;
  // Not blocking, so that a named pipe cannot hang the open; it is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    result.error = LastError();
    return result;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    result.error = LastError();
  } else if (!S_ISREG(st.st_mode)) {
    result.error = FileError::AccessDenied;
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    result.error = FileError::TooLarge;
  } else {
    const std::size_t expected = static_cast<std::size_t>(st.st_size);
    std::string bytes(expected, '\0');
    std::size_t got = 0;
    while (result.error == FileError::None) {
      if (got == bytes.size()) {
        // The file may have grown since it was measured: take the rest, up to the limit.
        if (bytes.size() > maxBytes) {
          result.error = FileError::TooLarge;
          break;
        }
        bytes.resize(bytes.size() + 4096);
      }
      const ssize_t n = ReadSome(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0) {
        if (errno != EINTR) result.error = LastError();
      } else if (n == 0) {
        if (got < expected) result.error = FileError::EndOfFile;
        break;
      } else {
        got += static_cast<std::size_t>(n);
      }
    }
    if (result.error == FileError::None && got > maxBytes) result.error = FileError::TooLarge;
    if (result.error == FileError::None) {
      bytes.resize(got);
      result.bytes = std::move(bytes);
    }
  }
  close(fd);
  return result;
}

PageReadResult ReadPageFile(const std::string& path) { return ReadFileBytes(path, kMaxPageBytes); }

FileError WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode) {
  std::string target;
  if (const FileError error = FollowLinks(path, target); error != FileError::None) return error;

  struct stat old;
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return LastError();
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return FileError::AccessDenied;
    // A file the user may not write stays as it is, as it would with a write in place.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  }

  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = TemporaryNameFor(target, attempt);
    // A new file gets its mode through the umask; a replacement gets the old file's mode below.
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : newFileMode);
    if (fd < 0 && errno != EEXIST) return LastError();
  }
  if (fd < 0) return FileError::Generic;

  auto fail = [&](FileError error) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    return error;
  };

  if (replacing) {
    // The owner only where allowed (root, or a group the user belongs to); the mode after it,
    // since a change of owner clears the set-id bits.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
      if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    if (fchmod(fd, old.st_mode & 07777) != 0) return fail(LastError());
  }

  const char* data = bytes.data();
  std::size_t remaining = bytes.size();
  while (remaining > 0) {
    const ssize_t n = WriteSome(fd, data, remaining);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(LastError());
    }
    if (n == 0) return fail(FileError::Generic);
    data += n;
    remaining -= static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) return fail(LastError());
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail(LastError());
  if (rename(temporary.c_str(), target.c_str()) != 0) return fail(LastError());
  SyncDirectory(DirectoryPart(target));
  return FileError::None;
}

bool FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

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

namespace test_hooks {

WriteFunction SetWriteFunctionForTesting(WriteFunction function) {
  const WriteFunction previous = g_writeFunction;
  g_writeFunction = function;
  return previous;
}

ReadFunction SetReadFunctionForTesting(ReadFunction function) {
  const ReadFunction previous = g_readFunction;
  g_readFunction = function;
  return previous;
}

}  // namespace test_hooks

}  // namespace velmora

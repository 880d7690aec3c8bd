/*
 * Wraps single POSIX calls, and splits and joins paths as plain text without looking at the disk.
 * Only CreateNewFile tells why it failed; the calls that make folders, remove files or link drop
 * their errors, so a caller that depends on the result must check for it. The state and cache
 * folders are named here, not made.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace velmora {
namespace {

// Empty stays empty, so that joining "" and "a" gives the relative "a", not "/a".
std::string WithSlash(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// $NAME when it holds an absolute path, else $HOME/homeRelative; empty when neither is known.
std::string XdgFolder(const char* name, const char* homeRelative) {
  if (const char* folder = std::getenv(name); folder && *folder == '/') return folder;
  if (const char* home = std::getenv("HOME"); home && *home) return WithSlash(home) + homeRelative;
  return {};
}

}  // namespace

NewFileResult CreateNewFile(const std::string& path) {
  // O_EXCL makes check and creation one step: of two processes, only one gets Created.
  const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
    return {NewFileOutcome::Created, FileError::None};
  }
  if (errno == EEXIST) return {NewFileOutcome::NameTaken, FileError::None};
  const FileError error = FileErrorFromErrno(errno);
  return {NewFileOutcome::Failed, error == FileError::None ? FileError::Generic : error};
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

void MakeFolder(const std::string& path, FolderAccess access) {
  mkdir(path.c_str(), access == FolderAccess::Private ? 0700 : 0777);
}

void MakeFolders(const std::string& path) {
  // Starts at 1 to pass over a leading slash: "/a/b/c" makes "/a", "/a/b", then the whole path
  // below. For a folder that exists mkdir fails and leaves its mode alone.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0700);
  mkdir(path.c_str(), 0700);
}

std::optional<std::time_t> ModifiedTime(const std::string& path) {
  struct stat info {};
  // Follows a link, unlike PathExists: the time is the target's.
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_mtim.tv_sec;
}

unsigned CurrentProcessId() { return static_cast<unsigned>(getpid()); }

std::string JoinPath(const std::string& folder, std::string_view name) {
  return WithSlash(folder) + std::string(name);
}

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ProgramStateFolder() {
  const std::string state = XdgFolder("XDG_STATE_HOME", ".local/state");
  // An unknown base must stay empty; joined, it would become the relative folder "velmora".
  return state.empty() ? state : JoinPath(state, "velmora");
}

std::string ProgramCacheFolder() {
  const std::string cache = XdgFolder("XDG_CACHE_HOME", ".cache");
  return cache.empty() ? cache : JoinPath(cache, "velmora");
}

void LinkPictureFolder(const std::string& pictures, const std::string& link) {
  if (!PathExists(link)) symlink(pictures.c_str(), link.c_str());
}

}  // namespace velmora

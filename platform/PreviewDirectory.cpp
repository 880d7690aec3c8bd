#include "platform/PreviewDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/TempFileName.h"

namespace velmora {
namespace {

constexpr const char* kPrefix = "jsp";

std::optional<std::string> ReserveIn(const std::string& directory, FileError& failure) {
  mkdir(directory.c_str(), 0777);  // exists from the second run on
  std::optional<std::string> name = MakeTempFileName(directory, kPrefix);
  if (name) {
    std::remove(name->c_str());
  } else {
    failure = FileErrorFromErrno(errno);
    if (failure == FileError::None) failure = FileError::Generic;
  }
  return name;
}

void MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0700);
  mkdir(path.c_str(), 0700);
}

// The per-user directory with its link img to the executable's pictures; the link is made only
// where nothing is in its place.
void MakeFallbackBase(const std::string& moduleDirectory, const std::string& base) {
  MakeDirectories(base.substr(0, base.size() - 1));
  const std::string pictures = base + "img";
  struct stat info {};
  if (lstat(pictures.c_str(), &info) != 0) symlink((moduleDirectory + "img").c_str(), pictures.c_str());
}

}  // namespace

std::string FallbackPreviewBase(const std::string& moduleDirectory) {
  std::string cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
    cache = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    cache = std::string(home) + "/.cache";
  } else {
    return {};
  }
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same directory, the same name
  for (unsigned char c : moduleDirectory) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return cache + "/velmora/" + hex + "/";
}

std::string ReservePreviewPath(const std::string& moduleDirectory, FileError* failure) {
  FileError besideTheProgram = FileError::None;
  if (auto name = ReserveIn(moduleDirectory + "tmp", besideTheProgram)) return *name + ".html";
  if (failure) *failure = besideTheProgram;
  const std::string base = FallbackPreviewBase(moduleDirectory);
  if (base.empty()) return {};
  MakeFallbackBase(moduleDirectory, base);
  FileError perUser = FileError::None;
  if (auto name = ReserveIn(base + "tmp", perUser)) return *name + ".html";
  return {};
}

void RemakePreviewDirectory(const std::string& moduleDirectory, const std::string& previewPath) {
  const std::size_t slash = previewPath.rfind('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string directory = previewPath.substr(0, slash);
  const std::string base = FallbackPreviewBase(moduleDirectory);
  if (!base.empty() && directory == base + "tmp") MakeFallbackBase(moduleDirectory, base);
  mkdir(directory.c_str(), 0777);  // a failure shows when the preview file is written again
}

}  // namespace velmora

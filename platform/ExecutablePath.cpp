#include "platform/ExecutablePath.h"

#include <climits>
#include <unistd.h>

namespace velmora {

std::string GetExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace velmora

std::string GetModuleDirectory() {
  const std::string path = velmora::GetExecutablePath();
  if (path.empty()) return "./";
  // File names on this system are bytes split only at "/"; a backslash is part of a name.
  return velmora::DirectoryOfPath(path, velmora::PathSyntax::Posix);
}

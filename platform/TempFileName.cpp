#include "platform/TempFileName.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {
namespace {

constexpr unsigned kLastNumber = 0xFFFF;

unsigned StartingNumber() {
  const auto ticks = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  const unsigned mixed = static_cast<unsigned>((ticks ^ (ticks >> 16) ^ (ticks >> 32)) ^
                                               (static_cast<unsigned>(getpid()) * 40503u));
  return (mixed % kLastNumber) + 1;
}

}  // namespace

std::optional<std::string> MakeTempFileName(const std::string& directory, const std::string& prefix) {
  return test_hooks::MakeTempFileNameFrom(directory, prefix, StartingNumber());
}

namespace test_hooks {

std::optional<std::string> MakeTempFileNameFrom(const std::string& directory, const std::string& prefix,
                                                unsigned first) {
  if (first == 0 || first > kLastNumber) first = 1;
  std::string folder = directory;
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  unsigned number = first;
  for (unsigned tried = 0; tried < kLastNumber; ++tried) {
    char name[16];
    std::snprintf(name, sizeof name, "%X.TMP", number);
    std::string path = folder + prefix + name;
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return path;
    }
    // Only a name in use is worth another try; anything else means the folder cannot be written.
    if (errno != EEXIST) return std::nullopt;
    number = number == kLastNumber ? 1 : number + 1;
  }
  return std::nullopt;
}

}  // namespace test_hooks

}  // namespace velmora

// Placeholder until the safe file layer lands.
#include "platform/TempFileName.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {

std::optional<std::string> MakeTempFileName(const std::string& directory, const std::string& prefix) {
  for (unsigned number = 1; number <= 0xFFFF; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%X.TMP", number);
    std::string path = directory + "/" + prefix + name;
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd >= 0) {
      close(fd);
      return path;
    }
  }
  return std::nullopt;
}

}  // namespace velmora

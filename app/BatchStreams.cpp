/*
 * Gives the batch command its input on a POSIX system, as streams over file descriptors. A named
 * file is opened first and judged afterwards on the open descriptor, which passes to a stream only
 * when every check holds. Standard input skips those checks, and its descriptor is borrowed rather
 * than owned.
 */
#include "app/BatchStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace velmora::batch {
namespace {

class DescriptorStream : public InputStream {
 public:
  explicit DescriptorStream(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
  ~DescriptorStream() override {
    if (m_owned) close(m_fd);
  }
  long Read(char* data, std::size_t size, std::string& failure) override {
    for (;;) {
      const ssize_t n = read(m_fd, data, size);
      if (n >= 0) return static_cast<long>(n);
      // A signal that arrives before any byte was read is no failure, so the read is tried again.
      if (errno == EINTR) continue;
      failure = std::strerror(errno);
      return -1;
    }
  }

 private:
  int m_fd;
  bool m_owned;
};

}  // namespace

// With argc 0 both ends are argv itself, so the list is empty instead of a range that starts past
// its end.
std::vector<std::string> CommandArguments(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

void UseBinaryStandardStreams() {}

std::unique_ptr<InputStream> StandardInput() { return std::make_unique<DescriptorStream>(STDIN_FILENO, false); }

OpenedInput OpenNamedInput(const std::string& path, std::size_t maxBytes) {
  OpenedInput opened;
  // Not blocking, so that opening a named pipe cannot hang; it is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    opened.failure = std::strerror(errno);
    return opened;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    opened.failure = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    opened.failure = std::strerror(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    opened.failure = "not a regular file (only - reads a stream)";
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    opened.tooLarge = true;
  } else {
    opened.size = static_cast<std::size_t>(st.st_size);
    opened.stream = std::make_unique<DescriptorStream>(fd, true);
    return opened;
  }
  // Only refusals get here; an accepted file has returned above, its descriptor now closed by the
  // stream.
  close(fd);
  return opened;
}

}  // namespace velmora::batch

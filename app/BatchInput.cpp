#include "app/BatchInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/PageFile.h"
#include "text/PrintableText.h"

namespace velmora::batch {
namespace {

enum class ReadOutcome { Read, TooLarge, Failed };

// Reads `fd` to its end, or to one byte beyond the editor's limit: an input that long is no
// page, and an endless one (/dev/zero) ends there. `error` is the errno of a failed read.
// `expected` is the length the file had when it was opened: the page is read into one buffer of
// that size instead of one that grows as it fills.
ReadOutcome ReadPage(int fd, std::string& page, int& error, std::size_t expected = 0) {
  const std::size_t stop = velmora::kMaxPageBytes + 1;
  page.clear();
  while (page.size() < stop) {
    const std::size_t before = page.size();
    page.resize(std::min(stop, before + std::max<std::size_t>(65536, expected + 1 - std::min(expected, before))));
    const ssize_t n = read(fd, page.data() + before, page.size() - before);
    if (n < 0 && errno == EINTR) {
      page.resize(before);
      continue;
    }
    if (n <= 0) {
      error = errno;
      page.resize(before);
      return n == 0 ? ReadOutcome::Read : ReadOutcome::Failed;
    }
    page.resize(before + static_cast<std::size_t>(n));
  }
  return ReadOutcome::TooLarge;
}

std::string TooLargeMessage(const std::string& name) {
  return name + ": larger than " + std::to_string(velmora::kMaxPageBytes) +
         " bytes, the largest page the editor opens";
}

}  // namespace

std::string ReadInput(std::string_view input, std::string& page) {
  int error = 0;
  if (input == "-") {
    const ReadOutcome outcome = ReadPage(STDIN_FILENO, page, error);
    if (outcome == ReadOutcome::Read) return {};
    if (outcome == ReadOutcome::TooLarge) return TooLargeMessage("standard input");
    return "cannot read standard input: " + std::string(std::strerror(error));
  }
  const std::string name = PrintableText(input);
  // Not blocking, so that opening a named pipe cannot hang; it is refused below.
  const int fd = open(std::string(input).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return name + ": " + std::strerror(errno);
  std::string message;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    message = name + ": " + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    message = name + ": " + std::strerror(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    message = name + ": not a regular file (only - reads a stream)";
  } else if (static_cast<std::uintmax_t>(st.st_size) > velmora::kMaxPageBytes) {
    message = TooLargeMessage(name);
  } else {
    const ReadOutcome outcome = ReadPage(fd, page, error, static_cast<std::size_t>(st.st_size));
    if (outcome == ReadOutcome::TooLarge) message = TooLargeMessage(name);
    if (outcome == ReadOutcome::Failed) message = name + ": " + std::strerror(error);
  }
  close(fd);
  return message;
}

}  // namespace velmora::batch

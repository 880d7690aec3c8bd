// What the batch command (velmora-preview) needs of the system, in each system's form: its
// arguments, binary standard streams, and the streams it reads pages from.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace velmora::batch {

// The arguments after the program's name, in UTF-8 (on Windows from the wide command line, so
// that any file name arrives whole).
std::vector<std::string> CommandArguments(int argc, char** argv);

// Standard input and output carry the bytes as they are (Windows would turn LF into CR LF).
void UseBinaryStandardStreams();

// A source of page bytes.
class InputStream {
 public:
  virtual ~InputStream() = default;
  // Up to `size` bytes into `data`: how many, 0 at the end, or -1 with `failure` (the system's
  // own words) set.
  virtual long Read(char* data, std::size_t size, std::string& failure) = 0;
};

std::unique_ptr<InputStream> StandardInput();

struct OpenedInput {
  std::unique_ptr<InputStream> stream;  // none when the file is refused
  bool tooLarge = false;                // refused for its size: longer than `maxBytes`
  std::size_t size = 0;                 // the file's length when it was opened
  std::string failure;                  // otherwise why it was refused (without the name)
};

// The regular file `path` for reading, without waiting on it (a named pipe or a device is
// refused at once, not read).
OpenedInput OpenNamedInput(const std::string& path, std::size_t maxBytes);

}  // namespace velmora::batch

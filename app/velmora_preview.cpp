// velmora-preview: the preview file the editor would write for a page, on standard output.
//
//   velmora-preview [--no-pictograms] FILE     (FILE "-" reads standard input)
//
// Exit status 0 on success; 2 with a one-line message on standard error and nothing on
// standard output for a missing or unreadable FILE or a bad command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "preview/PreviewText.h"

namespace {

constexpr int kUsageOrInputError = 2;

int Fail(const std::string& message) {
  std::cerr << "velmora-preview: " << message << '\n';
  return kUsageOrInputError;
}

bool ReadAll(std::FILE* file, std::string& bytes) {
  char buffer[65536];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  return !std::ferror(file);
}

}  // namespace

int main(int argc, char** argv) {
  bool usePictograms = true;
  const char* input = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-pictograms") {
      usePictograms = false;
    } else if (arg == "--help") {
      std::cout << "usage: velmora-preview [--no-pictograms] FILE\n";
      return 0;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return Fail("unknown option: " + std::string(arg));
    } else if (input) {
      return Fail("more than one FILE given");
    } else {
      input = argv[i];
    }
  }
  if (!input) return Fail("usage: velmora-preview [--no-pictograms] FILE");

  std::string page;
  if (std::string_view(input) == "-") {
    if (!ReadAll(stdin, page)) return Fail("cannot read standard input");
  } else {
    std::FILE* file = std::fopen(input, "rb");
    if (!file) return Fail(std::string(input) + ": " + std::strerror(errno));
    const bool ok = ReadAll(file, page);
    const int readErrno = errno;
    std::fclose(file);
    if (!ok) return Fail(std::string(input) + ": " + std::strerror(readErrno));
  }

  const std::string bytes = velmora::PreviewFileBytes(page, usePictograms);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    return Fail("cannot write standard output");
  return 0;
}

// velmora-preview: the preview file the editor would write for a page, on standard output; and
// the handsets' profiles and the page check (app/CheckCommand.h).
//
//   velmora-preview [--no-pictograms] [--] FILE     (FILE "-" reads standard input)
//   velmora-preview --handsets
//   velmora-preview --check [--handset NAME] [--] FILE...
//
// Exit status 0 on success; 2 with a one-line message on standard error and nothing on
// standard output for a bad command line or an input the editor would not open: a missing or
// unreadable FILE, one that is no regular file (only "-" reads a stream), or more than the
// editor's 1,048,575 bytes.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/BatchInput.h"
#include "app/BatchStreams.h"
#include "app/CheckCommand.h"
#include "preview/PreviewText.h"

namespace {

constexpr const char* kPreviewUsage = "usage: velmora-preview [--no-pictograms] [--] FILE";
constexpr const char* kOtherUsages =
    "       velmora-preview --handsets\n"
    "       velmora-preview --check [--handset NAME] [--] FILE...";

int Fail(const std::string& message) {
  std::cerr << "velmora-preview: " << message << '\n';
  return velmora::batch::kUsageOrInputError;
}

}  // namespace

int main(int argc, char** argv) {
  velmora::batch::UseBinaryStandardStreams();
  const std::vector<std::string> arguments = velmora::batch::CommandArguments(argc, argv);
  if (!arguments.empty() && arguments.front() == "--handsets") {
    if (arguments.size() > 1) return Fail("--handsets takes nothing more");
    return velmora::batch::ListHandsets();
  }
  if (!arguments.empty() && arguments.front() == "--check") return velmora::batch::RunCheck({arguments.begin() + 1, arguments.end()});

  bool usePictograms = true;
  bool optionsEnded = false;
  const std::string* input = nullptr;
  for (const std::string& arg : arguments) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--no-pictograms") {
      usePictograms = false;
    } else if (!optionsEnded && arg == "--help") {
      std::cout << kPreviewUsage << '\n' << kOtherUsages << '\n';
      return 0;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      return Fail("unknown option: " + velmora::batch::Printable(arg));
    } else if (input) {
      return Fail("more than one FILE given");
    } else {
      input = &arg;
    }
  }
  if (!input) return Fail(kPreviewUsage);

  std::string page;
  if (const std::string message = velmora::batch::ReadInput(*input, page); !message.empty()) return Fail(message);

  const std::string bytes = velmora::PreviewFileBytes(page, usePictograms);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    return Fail("cannot write standard output");
  return 0;
}

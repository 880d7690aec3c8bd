// velmora-preview: the preview file the editor would write for a page, on standard output; the
// handsets' profiles and the page check (app/CheckCommand.h); the check and the export of whole
// sites (app/SiteCommands.h). The command line is read in one place (app/PreviewCommandLine.h).
//
//   velmora-preview [--no-pictograms] [--] FILE     (FILE "-" reads standard input)
//   velmora-preview --check [-r] [--handset NAME] FILE...
//   velmora-preview --export [--emoji] [--handset NAME] SOURCE TARGET
//   velmora-preview --handsets | --help
//
// The preview's exit status is 0 on success; 2 with a one-line message on standard error and
// nothing on standard output for a bad command line or an input the editor would not open: a
// missing or unreadable FILE, one that is no regular file (only "-" reads a stream), or more
// than the editor's 1,048,575 bytes.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/BatchInput.h"
#include "app/BatchStreams.h"
#include "app/CheckCommand.h"
#include "app/PreviewCommandLine.h"
#include "app/SiteCommands.h"
#include "platform/NativePath.h"
#include "platform/ProcessMemory.h"
#include "preview/PreviewText.h"
#include "text/PrintableText.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "velmora-preview: " << message << '\n';
  return velmora::batch::kUsageOrInputError;
}

}  // namespace

int main(int argc, char** argv) {
  velmora::batch::UseBinaryStandardStreams();
  const std::vector<std::string> given = velmora::batch::CommandArguments(argc, argv);
  const std::vector<std::string_view> arguments(given.begin(), given.end());
  const velmora::PreviewCommandLine line = velmora::ParsePreviewCommandLine(arguments);
  if (!line.m_error.empty()) return Fail(velmora::PrintableText(line.m_error));
  if (line.m_job == velmora::PreviewCommandLine::Job::Check || line.m_job == velmora::PreviewCommandLine::Job::Export)
    velmora::PrepareBatchMemory(0);
  using Job = velmora::PreviewCommandLine::Job;
  switch (line.m_job) {
    case Job::Help: std::cout << velmora::PreviewCommandUsage(); return 0;
    case Job::Handsets: return velmora::batch::ListHandsets();
    case Job::Check: return velmora::RunCheck(line);
    case Job::Export: return velmora::RunExport(line);
    case Job::Preview: break;
  }

  // The page, the conversion's passes, the pictograms and the line ends each make a text about
  // the page's size, some half as long again.
  std::error_code noSize;
  const std::uintmax_t size = std::filesystem::file_size(velmora::PathOfBytes(line.m_files.front()), noSize);
  velmora::PrepareBatchMemory(noSize ? 0 : static_cast<std::size_t>(size) * 6);
  std::string page;
  if (const std::string message = velmora::batch::ReadInput(line.m_files.front(), page); !message.empty())
    return Fail(message);

  const std::string bytes = velmora::PreviewFileBytes(page, line.m_usePictograms);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    return Fail("cannot write standard output");
  return 0;
}

// The command line of the batch command, velmora-preview: which of its jobs it does (one page's
// preview, the check of pages or of whole sites, the export of a site, the list of handsets),
// with the options and the files of that job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct PreviewCommandLine {
  enum class Job {
    Preview,   // FILE: the preview file the editor would write, on standard output
    Check,     // --check FILE...; with -r, FOLDER... checked as sites
    Export,    // --export SOURCE TARGET: the site as static UTF-8 pages
    Handsets,  // --handsets: the handsets known, one a line
    Help,      // --help
  };
  Job m_job = Job::Preview;
  bool m_usePictograms = true;  // --no-pictograms (Preview)
  bool m_recursive = false;     // -r (Check): the files are folders, each a site
  bool m_emoji = false;         // --emoji (Export): pictograms as Unicode emoji
  std::string m_handset;        // --handset NAME (Check, Export); empty for the default
  std::vector<std::string> m_files;
  // Not empty when the arguments make no command: the message that says why.
  std::string m_error;
};

// The arguments after the program's name. "--" ends the options, so that a file may begin with
// "-"; "-" alone is a file (standard input, for the preview).
PreviewCommandLine ParsePreviewCommandLine(const std::vector<std::string_view>& arguments);

// The usage text that --help prints: every form of the command.
std::string_view PreviewCommandUsage();

}  // namespace velmora

/*
 * Runs the check and the export of sites from a parsed command line and turns what comes back into
 * printed lines and an exit status. Both jobs need a known handset before anything else; a check
 * without -r then goes to batch::CheckPages, while the other paths call the site library with a
 * callback that redraws a progress bar. Findings and the check's summary go to standard output;
 * complaints, progress and the export's whole account go to standard error. Paths stay the bytes
 * that were given until they are printed, when PrintableText is applied.
 */
#include "app/SiteCommands.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/CheckCommand.h"
#include "handset/HandsetProfiles.h"
#include "platform/ExecutablePath.h"
#include "platform/NativePath.h"
#include "platform/Processors.h"
#include "platform/Terminal.h"
#include "site/SiteCheck.h"
#include "site/SiteExport.h"
#include "text/PrintableText.h"

namespace velmora {

namespace {

constexpr int kFound = 1;
// In the check this outranks kFound: findings and one unreadable page together give 2.
constexpr int kError = 2;

void PrintLine(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

void Complain(std::string_view message) { PrintLine(stderr, "velmora-preview: " + std::string(message)); }

std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A bar that redraws itself on one line of standard error, when a person watches it.
class ProgressBar {
 public:
  ProgressBar() : m_shown(StandardErrorIsTerminal()) {}
  // Leaves the bar's line, so that what is written next starts on a fresh one; a bar never drawn
  // adds no empty line.
  ~ProgressBar() {
    if (m_drawn) std::fputc('\n', stderr);
  }

  void Draw(std::size_t done, std::size_t total) {
    // A total of 0 would divide by zero below.
    if (!m_shown || total == 0) return;
    constexpr std::size_t kWidth = 40;
    // Multiplied before dividing, since done / total alone would be 0 until the end. 103 of 412
    // gives 4120 / 412 = 10 marks and 30 dots. done must not pass total, or kWidth - filled wraps
    // around.
    const std::size_t filled = done * kWidth / total;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(filled, '#').c_str(), std::string(kWidth - filled, '.').c_str(),
                 done, total);
    std::fflush(stderr);
    m_drawn = true;
  }

 private:
  bool m_shown;
  bool m_drawn = false;
};

// The name of a site's page as the command line shows it: the folder as it was given, then the
// page's name within it.
std::string InFolder(const std::string& folder, const std::string& name) {
  // "site" and "a.html" give "site/a.html"; "site/" gets no second slash, and an empty folder
  // leaves the name alone.
  return folder.empty() || folder.ends_with('/') ? folder + name : folder + "/" + name;
}

void PrintFinding(const std::string& file, std::size_t line, std::size_t column, const std::string& message) {
  PrintLine(stdout, PrintableText(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
}

}  // namespace

int RunCheck(const PreviewCommandLine& line) {
  const handset::HandsetProfile* handset = batch::ChosenHandset(line.m_handset);
  if (!handset) return kError;
  if (!line.m_recursive) return batch::CheckPages(*handset, line.m_files);
  bool failed = false;
  std::size_t pages = 0, findings = 0, pagesWithFindings = 0;
  // CheckSite takes a stop flag; this one stays false, so nothing here ends a check early.
  const std::atomic<bool> never{false};
  for (const std::string& argument : line.m_files) {
    ProgressBar bar;
    const site::SiteCheckResult checked =
        site::CheckSite(PathOfBytes(argument), *handset, UsableProcessorCount(), never,
                        [&bar](std::size_t done, std::size_t total) { bar.Draw(done, total); });
    if (!checked.m_listed) {
      Complain(PrintableText(argument) + ": not a folder that can be read");
      failed = true;
      // The other folders are still checked; failed keeps the final status at 2.
      continue;
    }
    for (const site::SiteFinding& unread : checked.m_unread) {
      Complain(PrintableText(InFolder(argument, unread.m_file)) + ": " + unread.m_message);
      failed = true;
    }
    pages += checked.m_pages.size();
    findings += checked.FindingCount();
    pagesWithFindings += checked.PagesWithFindings();
    for (const site::CheckedPage& page : checked.m_pages)
      for (const site::SiteFinding& finding : page.m_findings)
        PrintFinding(InFolder(argument, finding.m_file), finding.m_line, finding.m_column, finding.m_message);
  }
  PrintLine(stdout, Plural(pages, "page", "pages") + ", " + Plural(findings, "finding", "findings") + " in " +
                        Plural(pagesWithFindings, "page", "pages"));
  std::fflush(stdout);
  if (failed) return kError;
  return findings > 0 ? kFound : 0;
}

int RunExport(const PreviewCommandLine& line) {
  const handset::HandsetProfile* handset = batch::ChosenHandset(line.m_handset);
  if (!handset) return kError;
  site::SiteExportRequest request;
  // Needs both names in m_files, SOURCE before TARGET, so the line must have been parsed without
  // an error.
  request.m_source = PathOfBytes(line.m_files[0]);
  request.m_target = PathOfBytes(line.m_files[1]);
  request.m_emoji = line.m_emoji;
  request.m_handset = handset;
  // Joined as plain text: the directory has to come with its closing separator.
  request.m_pictures = PathOfBytes(GetModuleDirectory() + "img");
  request.m_threads = UsableProcessorCount();
  const std::string source = PrintableText(line.m_files[0]);
  const std::string target = PrintableText(line.m_files[1]);

  // Ctrl+C stops the export as ｷｬﾝｾﾙ does in the editor: the files under way are finished, the
  // report written, and no half-written file is left behind.
  static std::atomic<bool> interrupted{false};
  // Set up before the export starts, so that a Ctrl+C during it raises the flag. The flag is
  // static and so outlives this call.
  StopOnInterrupt(interrupted);
  site::SiteExportResult result;
  {
    // The inner scope ends the bar's line before any message below is printed.
    ProgressBar bar;
    result = site::ExportSite(request, interrupted, [&bar](std::size_t done, std::size_t total) { bar.Draw(done, total); });
  }
  using Outcome = site::SiteExportResult::Outcome;
  // The four refusals return before any summary. A cancelled export goes on like a finished one,
  // since it too has files to account for.
  switch (result.m_outcome) {
    case Outcome::SourceUnusable: Complain(source + ": not a folder that can be read"); return kError;
    case Outcome::TargetNotEmpty: Complain(target + ": exists and is not an empty folder"); return kError;
    case Outcome::TargetInSource: Complain(target + ": lies inside " + source + ", which is never written to"); return kError;
    case Outcome::TargetUnusable: Complain(target + ": cannot be made or written"); return kError;
    case Outcome::Exported:
    case Outcome::Cancelled: break;
  }
  for (const site::SiteFinding& skipped : result.m_skipped)
    Complain("skipped " + PrintableText(InFolder(line.m_files[0], skipped.m_file)) + ": " + skipped.m_message);
  for (const site::SiteFinding& unwritten : result.m_notWritten)
    Complain("not written " + PrintableText(InFolder(line.m_files[1], unwritten.m_file)) + ": " + unwritten.m_message);
  PrintLine(stderr, Plural(result.m_pages, "page", "pages") + ", " +
                        Plural(result.m_pictograms, "pictogram", "pictograms") + " converted, " +
                        Plural(result.m_jspParts, "JSP part", "JSP parts") + " removed, " +
                        Plural(result.m_linksRewritten, "link", "links") + " rewritten, " +
                        Plural(result.m_findings.size(), "finding", "findings") + ", " +
                        std::to_string(result.LeftOut()) + " skipped" +
                        (result.m_reportWritten ? "; report: " + InFolder(target, std::string(site::kExportReportName))
                                                : "; no report written"));
  // Comes after the skipped files and the summary, so that they are out before the program ends.
  if (result.m_outcome == Outcome::Cancelled) {
    Complain("interrupted: " + target + " holds only the files written by then, each of them whole");
    EndAsInterrupted();
  }
  return result.LeftOut() == 0 ? 0 : kFound;
}

}  // namespace velmora

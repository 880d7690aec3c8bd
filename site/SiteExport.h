// A whole site carried over to today's web: every page exported (site/PageExport.h) beside a
// copy of every other file, in a new folder, pages converted in parallel.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "handset/HandsetProfiles.h"
#include "site/ParallelWork.h"
#include "site/SiteFinding.h"

namespace velmora::site {

inline constexpr std::string_view kExportReportName = "export-report.txt";

struct SiteExportRequest {
  std::filesystem::path m_source;
  std::filesystem::path m_target;
  bool m_emoji = false;
  const handset::HandsetProfile* m_handset = nullptr;  // the one the pages are checked for
  std::filesystem::path m_pictures;                     // the program's pictogram pictures (img/)
  unsigned m_threads = 1;
};

// Where an export stands, for a progress bar; called on the thread that runs ExportSite, a few
// times a second and once at the end.
using ExportProgress = WorkProgress;

struct SiteExportResult {
  enum class Outcome {
    Exported,        // every file written; some may have been left out (LeftOut)
    Cancelled,       // stopped on request: the target holds only whole files
    SourceUnusable,  // SOURCE is no folder that can be listed
    TargetNotEmpty,  // TARGET exists and is not an empty folder
    TargetInSource,  // TARGET lies inside SOURCE, which must never be written to
    TargetUnusable,  // TARGET cannot be made or written
  };
  Outcome m_outcome = Outcome::Exported;
  std::size_t m_pages = 0;           // exported
  std::size_t m_files = 0;           // copied as they are
  std::size_t m_pictograms = 0;
  std::size_t m_jspParts = 0;
  std::size_t m_linksRewritten = 0;
  std::vector<SiteFinding> m_findings;  // of the pages exported, by file, then place
  std::vector<SiteFinding> m_skipped;   // the site's files not exported and why (line and column 0)
  // The export's own files (the pictures, their licence, the report) that could not be written,
  // by their names in TARGET.
  std::vector<SiteFinding> m_notWritten;
  std::string m_pictureFolder;          // where the pictogram pictures went, "img/"
  std::string m_report;                 // the text of TARGET/export-report.txt
  bool m_reportWritten = false;

  // What was left out: the site's files skipped and the export's own not written.
  std::size_t LeftOut() const { return m_skipped.size() + m_notWritten.size(); }
};

// Exports the site at `request.m_source` into `request.m_target`, a new or empty folder. SOURCE
// is only read. Each file of TARGET appears whole under its name or not at all, whatever fails
// and whenever `cancel` is set. TARGET/export-report.txt says what was done, found and skipped.
SiteExportResult ExportSite(const SiteExportRequest& request, const std::atomic<bool>& cancel,
                            const ExportProgress& progress);

}  // namespace velmora::site

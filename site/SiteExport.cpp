/*
 * Exports a site in fixed steps: list the source, refuse an unsuitable target, give every file its
 * target name, make the folders, convert or copy the files in parallel, then gather the results on
 * the calling thread. Each item has one result slot, so the threads share no counters and need no
 * lock. The pictures come after the pages, since only the finished pages tell which are shown, and
 * the report comes last, because it describes everything before it. Files are written with
 * IfFileExists::Refuse, so nothing already in the target is replaced.
 */
#include "site/SiteExport.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "platform/NativePath.h"
#include "platform/PageFile.h"
#include "preview/PictogramCatalog.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "site/PageExport.h"
#include "site/ParallelWork.h"
#include "site/SiteMessages.h"
#include "site/SiteNames.h"
#include "site/SitePageCheck.h"
#include "site/SiteReport.h"
#include "site/SiteTree.h"

namespace velmora::site {

namespace fs = std::filesystem;

namespace {

using Outcome = SiteExportResult::Outcome;

constexpr std::string_view kPictureLicence = "LICENSE-twemoji.txt";

fs::path InFolder(const fs::path& folder, std::string_view name) { return folder / PathOfBytes(name); }

// The folder for the pictogram pictures: img/, unless the site has files there of the same
// names, which are copied as they are; then the first free one of pictograms/, pictograms-2/...
std::string ChoosePictureFolder(const SiteTree& site) {
  // `folder` ends with "/", which the first lookup cuts off: a site file named "img" would stand
  // where the folder has to be made.
  const auto taken = [&site](const std::string& folder) {
    if (site.Find(folder.substr(0, folder.size() - 1))) return true;
    if (site.Find(folder + std::string(kPictureLicence))) return true;
    // Looks for every pictogram's picture, not just those in use, because the folder is chosen
    // before any page is converted and the pages' HTML needs its name.
    for (const res::PictogramName& pictogram : pictogram::AllPictograms())
      if (site.Find(folder + std::to_string(pictogram.picture) + ".gif")) return true;
    return false;
  };
  if (!taken("img/")) return "img/";
  for (int n = 1;; ++n) {
    const std::string folder = n == 1 ? "pictograms/" : "pictograms-" + std::to_string(n) + "/";
    if (!taken(folder)) return folder;
  }
}

// Line and column 0 mark a finding about the file as a whole.
SiteFinding Skipped(std::string file, std::string message) { return {std::move(file), 0, 0, std::move(message)}; }

// One file of the site and what becomes of it.
struct WorkItem {
  const SiteFile* m_file = nullptr;
  std::string m_targetName;
};

struct WorkResult {
  bool m_done = false;  // false: never started (cancelled before)
  bool m_written = false;
  ExportedPage m_page;
  std::vector<SiteFinding> m_findings;
  std::optional<SiteFinding> m_skipped;
};

// Serves a single Run, since Plan adds to m_items. It keeps references to the request, the site
// and the cancel flag, which must outlive it.
class SiteExporter {
 public:
  SiteExporter(const SiteExportRequest& request, const SiteTree& site, const std::atomic<bool>& cancel)
      : m_request(request), m_site(site), m_cancel(cancel),
        m_handset(request.m_handset ? *request.m_handset : handset::DefaultHandset()) {
    m_settings.m_emoji = request.m_emoji;
    m_settings.m_pictureFolder = ChoosePictureFolder(site);
  }

  SiteExportResult Run(const ExportProgress& progress) {
    SiteExportResult result;
    result.m_pictureFolder = m_settings.m_pictureFolder;
    for (const SkippedEntry& entry : m_site.m_skipped)
      result.m_skipped.push_back(Skipped(entry.m_name, SkippedEntryMessage(entry)));
    Plan(result);
    // Stops before any file is written, so this outcome comes without a report.
    if (!MakeFolders()) {
      result.m_outcome = Outcome::TargetUnusable;
      return result;
    }
    Work(progress);
    // Read once, so that copying the pictures and the outcome agree even if the flag is set in
    // between. A cancel that arrives after the last item but before this line still counts.
    const bool cancelled = m_cancel.load();
    std::set<int> pictures;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      WorkResult& done = m_results[i];
      if (!done.m_done) continue;
      if (done.m_skipped) result.m_skipped.push_back(std::move(*done.m_skipped));
      // A page that was converted but could not be written adds neither counts nor findings, only
      // its entry in m_skipped.
      if (!done.m_written) continue;
      for (SiteFinding& finding : done.m_findings) result.m_findings.push_back(std::move(finding));
      if (!m_items[i].m_file->m_page) {
        ++result.m_files;
        continue;
      }
      ++result.m_pages;
      result.m_pictograms += done.m_page.m_pictograms;
      result.m_jspParts += done.m_page.m_jspParts;
      result.m_linksRewritten += done.m_page.m_linksRewritten;
      pictures.insert(done.m_page.m_pictures.begin(), done.m_page.m_pictures.end());
    }
    // A cancelled export gets no pictures, but its report is still written below.
    if (!cancelled) CopyPictures(pictures, result);
    result.m_outcome = cancelled ? Outcome::Cancelled : Outcome::Exported;
    // At equal places the stable sort keeps the order of gathering: a page's export notes before
    // its handset findings.
    std::stable_sort(result.m_findings.begin(), result.m_findings.end(), [](const SiteFinding& a, const SiteFinding& b) {
      return std::tie(a.m_file, a.m_line, a.m_column) < std::tie(b.m_file, b.m_line, b.m_column);
    });
    // Built after the pictures, so it can name those not written. Its own failure to be written
    // can only appear in `result`, not in the text.
    result.m_report = ExportReport(m_request, m_handset, result);
    const FileError error =
        WriteNewFile(InFolder(m_request.m_target, kExportReportName).string(), result.m_report, IfFileExists::Refuse);
    result.m_reportWritten = error == FileError::None;
    if (!result.m_reportWritten)
      result.m_notWritten.push_back(Skipped(std::string(kExportReportName), res::FormatMessage(IDS_EXPORT_NOT_WRITTEN, FileErrorText(error))));
    return result;
  }

 private:
  // What each file of the site becomes. Where two would take one name in TARGET (a.jsp and a.JSP
  // both a.html, a.html beside a.jsp, a name in Shift-JIS beside the same name in UTF-8), the
  // first keeps it, pages before other files, and the other is left out.
  void Plan(SiteExportResult& result) {
    // Starting with the report's name keeps it free: a site file called export-report.txt is left
    // out.
    std::map<std::string, std::string, std::less<>> takenBy = {{std::string(kExportReportName), std::string(kExportReportName)}};
    const auto take = [&](const SiteFile& file, std::string target) {
      // emplace changes nothing when the name is there already, so `taken` points to the first
      // file. With a.jsp and a.JSP both becoming a.html, the second is skipped and the message
      // names the first.
      const auto [taken, free] = takenBy.emplace(target, file.m_name);
      if (!free) return result.m_skipped.push_back(Skipped(file.m_name, res::FormatMessage(IDS_EXPORT_NAME_TAKEN, taken->second)));
      m_items.push_back({&file, std::move(target)});
    };
    for (const SiteFile& file : m_site.m_files)
      if (file.m_page) take(file, ExportedPageName(file.m_name));
    for (const SiteFile& file : m_site.m_files)
      if (!file.m_page) take(file, file.m_name);
    // Sized once, before the threads start: m_results[i] belongs to m_items[i], and the elements
    // must not move while threads write to them.
    m_results.resize(m_items.size());
  }

  // Makes all the site's folders, even those no file goes to. create_directories accepts one that
  // exists and makes missing parents, so their order does not matter.
  bool MakeFolders() const {
    std::error_code error;
    for (const std::string& folder : m_site.m_folders) {
      fs::create_directories(InFolder(m_request.m_target, folder), error);
      if (error) return false;
    }
    return true;
  }

  void Work(const ExportProgress& progress) {
    RunInParallel(m_items.size(), m_request.m_threads, m_cancel, [this](std::size_t i) { m_results[i] = Do(m_items[i]); },
                  progress);
  }

  // Runs on several threads at once; being const, it hands everything back in its WorkResult. A
  // result with m_done set holds either m_written or the reason in m_skipped.
  WorkResult Do(const WorkItem& item) const {
    WorkResult result;
    result.m_done = true;
    const SiteFile& file = *item.m_file;
    const std::string target = InFolder(m_request.m_target, item.m_targetName).string();
    if (!file.m_page) {
      if (const FileError error = CopyToNewFile(file.m_path.string(), target, IfFileExists::Refuse); error != FileError::None) {
        // A full disk and a name taken meanwhile are the target's; anything else, the source's.
        const bool targetSide = error == FileError::DiskFull || error == FileError::Exists;
        result.m_skipped = Skipped(file.m_name, res::FormatMessage(targetSide ? IDS_EXPORT_NOT_WRITTEN : IDS_SITE_SKIPPED_UNREADABLE,
                                                                   FileErrorText(error)));
      } else {
        result.m_written = true;
      }
      return result;
    }
    const PageReadResult read = ReadPageFile(file.m_path.string());
    if (read.error != FileError::None) {
      result.m_skipped = Skipped(file.m_name, UnreadPageMessage(read.error));
      return result;
    }
    result.m_page = ExportPage(read.bytes, file.m_name, m_site, m_settings);
    // The notes are moved out, so from here on m_page serves for its HTML, counts and picture
    // numbers.
    result.m_findings = std::move(result.m_page.m_notes);
    for (handset::PageFinding& finding : CheckSitePage(read.bytes, file.m_name, m_site, m_handset).m_findings) {
      // The export's own notes name every missing link, of every kind of address.
      if (finding.m_kind == handset::FindingKind::MissingLinkedFile) continue;
      result.m_findings.push_back({file.m_name, finding.m_line, finding.m_column, std::move(finding.m_message)});
    }
    if (const FileError error = WriteNewFile(target, result.m_page.m_html, IfFileExists::Refuse); error != FileError::None) {
      result.m_skipped = Skipped(file.m_name, res::FormatMessage(IDS_EXPORT_NOT_WRITTEN, FileErrorText(error)));
      return result;
    }
    result.m_written = true;
    return result;
  }

  // The pictures the pages show, and their licence, into the picture folder.
  void CopyPictures(const std::set<int>& pictures, SiteExportResult& result) const {
    // Without pictograms neither the folder nor the licence is made.
    if (pictures.empty()) return;
    std::error_code error;
    const fs::path folder = InFolder(m_request.m_target, m_settings.m_pictureFolder);
    fs::create_directories(folder, error);
    std::vector<std::string> names;
    for (int picture : pictures) names.push_back(std::to_string(picture) + ".gif");
    names.emplace_back(kPictureLicence);
    for (const std::string& name : names) {
      // If the folder could not be made, no copy is tried and each name is listed as not written:
      // for pictures 3 and 12, that is 3.gif, 12.gif and the licence.
      const FileError copied = error ? FileError::Generic
                                     : CopyToNewFile((m_request.m_pictures / name).string(), (folder / name).string(), IfFileExists::Refuse);
      if (copied != FileError::None)
        result.m_notWritten.push_back(Skipped(m_settings.m_pictureFolder + name, res::FormatMessage(IDS_EXPORT_NOT_WRITTEN, FileErrorText(copied))));
    }
  }

  const SiteExportRequest& m_request;
  const SiteTree& m_site;
  const std::atomic<bool>& m_cancel;
  const handset::HandsetProfile& m_handset;
  ExportSettings m_settings;
  std::vector<WorkItem> m_items;
  std::vector<WorkResult> m_results;
};

// Why the target cannot take the export, if it cannot.
std::optional<Outcome> RefuseTarget(const SiteExportRequest& request) {
  // Not only a test: when nothing stands in the way, it makes the missing target folder, as its
  // last step, so a refusal for another reason creates nothing.
  std::error_code error;
  const fs::path source = fs::canonical(request.m_source, error);
  if (error) return Outcome::SourceUnusable;
  // canonical needs the path to exist, weakly_canonical does not, and the target may still be
  // missing. Both resolve links and "..", so IsWithin compares the real places.
  const fs::path target = fs::weakly_canonical(request.m_target, error);
  if (error) return Outcome::TargetUnusable;
  if (IsWithin(source, target)) return Outcome::TargetInSource;
  const fs::file_status status = fs::status(request.m_target, error);
  if (fs::exists(status)) {
    // A folder whose contents cannot be looked at is refused like one that holds files.
    if (!fs::is_directory(status) || !fs::is_empty(request.m_target, error) || error) return Outcome::TargetNotEmpty;
    return std::nullopt;
  }
  fs::create_directories(request.m_target, error);
  if (error) return Outcome::TargetUnusable;
  return std::nullopt;
}

}  // namespace

SiteExportResult ExportSite(const SiteExportRequest& request, const std::atomic<bool>& cancel,
                            const ExportProgress& progress) {
  SiteExportResult refusal;
  // Listed before RefuseTarget, so a source that cannot be listed leaves no new target folder
  // behind.
  const std::optional<SiteTree> site = ListSite(request.m_source);
  if (!site) {
    refusal.m_outcome = Outcome::SourceUnusable;
    return refusal;
  }
  if (const std::optional<Outcome> refused = RefuseTarget(request)) {
    refusal.m_outcome = *refused;
    return refusal;
  }
  return SiteExporter(request, *site, cancel).Run(progress);
}

}  // namespace velmora::site

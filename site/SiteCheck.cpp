/*
 * Lists the folder, then reads the JSP pages and plain HTML files in parallel, each on its own,
 * and joins the results on the calling thread. A file's check yields the findings of a JSP page
 * and the names of the pages it links to; HTML files give only the latter. Only once the threads
 * are done are those names put together, because a page can be linked from any file, and a page no
 * other file links to gets one more finding.
 */
#include "site/SiteCheck.h"

#include <algorithm>
#include <set>

#include "platform/PageFile.h"
#include "preview/JspConverter.h"
#include "preview/PreviewLink.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "site/PageLinks.h"
#include "site/SiteMessages.h"
#include "site/SiteNames.h"
#include "site/SitePageCheck.h"
#include "text/LinePosition.h"

namespace velmora::site {

namespace {

// What one file of the site gave the check.
struct FileCheck {
  std::optional<CheckedPage> m_page;     // a JSP page read
  std::optional<SiteFinding> m_unread;   // one that could not be
  std::set<std::string> m_linkedPages;   // the site's pages it links to, by name
};

// The entry page a folder's address gives, if the folder has one.
const SiteFile* EntryPageOf(const SiteTree& site, const std::string& folder) {
  // `folder` must be empty or end with "/". For "shop/", "shop/index.jsp" passes, while
  // "shop/old/index.jsp" has another "/" after the prefix and belongs to a deeper folder.
  for (const SiteFile& file : site.m_files) {
    if (!file.m_page || !file.m_name.starts_with(folder)) continue;
    if (file.m_name.find('/', folder.size()) == std::string::npos && IsEntryPageName(file.m_name)) return &file;
  }
  return nullptr;
}

// Runs on several threads at once, so it only reads `site` and `handset` and puts all it finds
// into its own FileCheck.
FileCheck CheckFile(const SiteFile& file, const SiteTree& site, const handset::HandsetProfile& handset) {
  FileCheck check;
  const PageReadResult read = ReadPageFile(file.m_path.string());
  if (read.error != FileError::None) {
    // Only a JSP page is reported when it cannot be read; another file then just gives no links.
    if (file.m_page) check.m_unread = SiteFinding{file.m_name, 0, 0, UnreadPageMessage(read.error)};
    return check;
  }
  const MappedPreview preview = ConvertJspToPreviewMapped(read.bytes);
  std::vector<PageAddress> addresses = FindPageAddresses(preview, read.bytes, file.m_name, site);
  for (const PageAddress& address : addresses) {
    if (!address.m_namesPage || address.m_link.m_kind != SiteLink::Kind::InSite) continue;
    const SiteFile* target = address.m_file;
    if (!target && address.m_folder) {
      const std::string& folder = address.m_link.m_target;
      // The "/" is added so that "shop" cannot match "shopping/index.jsp"; the site's own folder
      // stays the empty string, which every name starts with.
      target = EntryPageOf(site, folder.empty() || folder.ends_with('/') ? folder : folder + "/");
    }
    // A page's link to itself does not count, or a page linked from nowhere else would not be seen
    // as an orphan.
    if (target && target->m_page && target != &file) check.m_linkedPages.insert(target->m_name);
  }
  if (!file.m_page) return check;

  handset::PageCheckResult checked = CheckSitePage(read.bytes, file.m_name, site, handset);
  CheckedPage& page = check.m_page.emplace();
  page.m_name = file.m_name;
  page.m_path = file.m_path;
  page.m_budget = checked.m_budget;
  // Where each finding lies in the page, for the site's findings to go among the page's own.
  std::vector<std::pair<std::size_t, SiteFinding>> placed;
  for (handset::PageFinding& finding : checked.m_findings) {
    // The site's own check below names every address that leads nowhere, of every kind.
    if (finding.m_kind == handset::FindingKind::MissingLinkedFile) continue;
    placed.push_back({finding.m_pageOffset, {file.m_name, finding.m_line, finding.m_column, std::move(finding.m_message)}});
  }
  std::vector<std::pair<std::size_t, std::string>> missing;
  // Here pictures and other parts of the page count too, not only the places a visitor goes to.
  for (const PageAddress& address : addresses) {
    const SiteLink::Kind kind = address.m_link.m_kind;
    if (kind == SiteLink::Kind::OutsideSite) {
      missing.push_back({address.m_htmlOffset, res::FormatMessage(IDS_SITE_LINK_OUT_OF_SITE, address.m_written)});
    } else if (kind == SiteLink::Kind::InSite && !address.Exists()) {
      missing.push_back({address.m_htmlOffset, res::FormatMessage(IDS_CHECK_MISSING_FILE, address.m_written)});
    }
  }
  PageLineCounter lines(read.bytes);
  for (auto& [htmlOffset, message] : missing) {
    // The address was found in the preview HTML, so its offset is mapped back to the page's
    // source, where the other findings are placed.
    const std::size_t offset = preview.pageOffsets[htmlOffset];
    const LineColumn place = lines.At(offset);
    placed.push_back({offset, {file.m_name, place.line, place.column, std::move(message)}});
  }
  // Only offsets are compared; being stable, the sort keeps the handset's finding before a missing
  // address at the same place.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [offset, finding] : placed) page.m_findings.push_back(std::move(finding));
  return check;
}

}  // namespace

std::size_t SiteCheckResult::FindingCount() const {
  std::size_t count = 0;
  for (const CheckedPage& page : m_pages) count += page.m_findings.size();
  return count;
}

std::size_t SiteCheckResult::PagesWithFindings() const {
  return static_cast<std::size_t>(
      std::count_if(m_pages.begin(), m_pages.end(), [](const CheckedPage& page) { return !page.m_findings.empty(); }));
}

SiteCheckResult CheckSite(const std::filesystem::path& folder, const handset::HandsetProfile& handset,
                          unsigned threads, const std::atomic<bool>& cancel, const WorkProgress& progress) {
  SiteCheckResult result;
  const std::optional<SiteTree> site = ListSite(folder);
  if (!site) return result;
  result.m_listed = true;
  for (const SkippedEntry& entry : site->m_skipped) result.m_unread.push_back({entry.m_name, 0, 0, SkippedEntryMessage(entry)});

  std::vector<const SiteFile*> files;
  for (const SiteFile& file : site->m_files)
    if (file.m_page || IsPageFileName(file.m_name)) files.push_back(&file);
  // Sized before the threads start, so each writes to its own element and none moves. An item
  // never begun after a cancel keeps an empty FileCheck, which adds nothing below.
  std::vector<FileCheck> checks(files.size());
  RunInParallel(files.size(), threads, cancel,
                [&](std::size_t i) { checks[i] = CheckFile(*files[i], *site, handset); }, progress);

  std::set<std::string> linked;
  for (const FileCheck& check : checks) linked.insert(check.m_linkedPages.begin(), check.m_linkedPages.end());
  for (FileCheck& check : checks) {
    if (check.m_unread) result.m_unread.push_back(std::move(*check.m_unread));
    if (!check.m_page) continue;
    CheckedPage& page = *check.m_page;
    if (!linked.count(page.m_name) && !IsEntryPageName(page.m_name))
      page.m_findings.insert(page.m_findings.begin(), {page.m_name, 1, 1, std::string(res::LoadString(IDS_SITE_ORPHAN_PAGE))});
    result.m_pages.push_back(std::move(page));
  }
  return result;
}

}  // namespace velmora::site

// The check of a whole site: every page's check against a handset, and what only the site as a
// whole shows: links to pages that are not there, pages no other page links to.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "handset/HandsetProfiles.h"
#include "handset/PageCheck.h"
#include "site/ParallelWork.h"
#include "site/SiteFinding.h"
#include "site/SiteTree.h"

namespace velmora::site {

struct CheckedPage {
  std::string m_name;                   // relative to the site's folder
  std::filesystem::path m_path;         // where it was read
  handset::PageBudget m_budget;
  std::vector<SiteFinding> m_findings;  // in the page's order
};

struct SiteCheckResult {
  bool m_listed = false;              // false: the folder could not be listed
  std::vector<CheckedPage> m_pages;   // every page read, by name
  std::vector<SiteFinding> m_unread;  // pages that could not be read, and entries left out (line 0)

  std::size_t FindingCount() const;
  std::size_t PagesWithFindings() const;
};

// Checks every JSP page under `folder` for `handset`, on `threads` threads. Beside each page's
// own findings (handset/PageCheck.h): every address of the site's files (a link, a form, a frame,
// a picture) that leads to nothing there, or out of the site's folder; and a page that no other
// page of the site links to, unless it is an entry page (index.jsp and the like). Pages written
// as plain HTML count for the links they hold, without being checked themselves.
SiteCheckResult CheckSite(const std::filesystem::path& folder, const handset::HandsetProfile& handset,
                          unsigned threads, const std::atomic<bool>& cancel, const WorkProgress& progress);

}  // namespace velmora::site

// The page check of one of a site's pages, its links and pictures looked up in the site's tree.
#pragma once

#include <string_view>

#include "handset/HandsetProfiles.h"
#include "handset/PageCheck.h"
#include "site/SiteTree.h"

namespace velmora::site {

// CheckPage for the page `pageName` of `site`, against `handset`. Its links and pictures are
// looked up among the site's files as it was listed, its addresses from the site's root taken
// from the site's folder.
handset::PageCheckResult CheckSitePage(std::string_view page, std::string_view pageName, const SiteTree& site,
                                       const handset::HandsetProfile& handset);

}  // namespace velmora::site

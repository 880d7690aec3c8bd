#include "site/SitePageCheck.h"

#include <string>

namespace velmora::site {

handset::PageCheckResult CheckSitePage(std::string_view page, std::string_view pageName, const SiteTree& site,
                                       const handset::HandsetProfile& handset) {
  // The page check works in paths; the site's folder stands as "/", so that a page's neighbours
  // are the site's own files by their names.
  const handset::FileSizeLookup sizeInSite = [&site](const std::string& path) -> std::optional<std::uintmax_t> {
    const SiteFile* file = path.starts_with('/') ? site.Find(std::string_view(path).substr(1)) : nullptr;
    if (!file) return std::nullopt;
    return file->m_size;
  };
  return handset::CheckPage(page, "/" + std::string(pageName), handset, sizeInSite);
}

}  // namespace velmora::site

// The addresses a page's HTML names (links, forms, frames, pictures, style sheets), each with
// where it leads in the site.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "preview/JspConverter.h"
#include "site/SiteLink.h"
#include "site/SiteTree.h"

namespace velmora::site {

struct PageAddress {
  std::size_t m_htmlOffset = 0;  // of the value in the preview HTML
  std::size_t m_length = 0;      // of the value
  bool m_namesPage = false;      // a place a visitor goes to (a link, a form, a frame), not a part of the page
  std::string m_written;         // the value as UTF-8
  SiteLink m_link;               // where m_written leads
  // Where it leads, for m_link's InSite kind: the site's file there, null for a folder or nothing.
  const SiteFile* m_file = nullptr;
  bool m_folder = false;         // the site has a folder there
  bool Exists() const { return m_file != nullptr || m_folder; }
};

// Every address in the HTML of the page `pageName` (relative to the site's folder) whose path is
// the page's own text: one whose path an expression made cannot be followed. In HTML order.
std::vector<PageAddress> FindPageAddresses(const MappedPreview& preview, std::string_view page,
                                           std::string_view pageName, const SiteTree& site);

// Whether the HTML's bytes [offset, offset + length) are the page's own, as its source holds them,
// and not text the rules wrote (an expression's, a property tag's).
bool IsPagesOwnText(const MappedPreview& preview, std::string_view page, std::size_t offset, std::size_t length);

}  // namespace velmora::site

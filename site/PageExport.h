// One page of a site carried over to today's web: the preview's rules turned into a static UTF-8
// page, its links to the site's pages leading to their exports, its pictograms as pictures or
// emoji.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "site/SiteFinding.h"
#include "site/SiteTree.h"

namespace velmora::site {

struct ExportSettings {
  bool m_emoji = false;  // pictograms as Unicode emoji, pictures only for those without one
  // Where the pictogram pictures go, relative to the site's folder, ending with '/'.
  std::string m_pictureFolder = "img/";
};

struct ExportedPage {
  std::string m_html;  // UTF-8, its character set declared as UTF-8
  std::size_t m_pictograms = 0;      // pictograms turned into pictures or emoji
  std::size_t m_jspParts = 0;        // expressions, scriptlets, directives, comments, JSP tags
  std::size_t m_linksRewritten = 0;  // addresses that now lead to an export or a renamed file
  std::set<int> m_pictures;          // the pictogram pictures it shows, by number
  std::vector<SiteFinding> m_notes;  // what the report says of the page: dropped queries, bytes that are no text
};

// The export of the page `page` (code page 932 bytes), named `pageName` in `site`.
//
// - The preview's rules make its HTML, which is then read as Shift-JIS and written as UTF-8;
//   the page's own declaration of its character set (a <meta>, an XML declaration) is made to
//   say UTF-8, or a <meta charset> is added at the start of its head.
// - An address of one of the site's JSP pages leads to the page's export (".html"), keeping its
//   place ("#top"); a query cannot reach a static page, so it goes, with a note. An address
//   escaped in Shift-JIS (%8A%BF) is written anew for the file's UTF-8 name; an address from the
//   site's root becomes relative, so that the export works from any folder.
// - Pictograms, raw (F8 9F) or referenced (&#63647;, &#xE63E;), basic or extended, become an
//   <img> of their picture in the picture folder with their Japanese name as `alt`, or with
//   emoji their emoji; where a picture cannot stand (a tag's attribute, a title, a text field)
//   they become their emoji or their name.
ExportedPage ExportPage(std::string_view page, std::string_view pageName, const SiteTree& site,
                        const ExportSettings& settings);

}  // namespace velmora::site

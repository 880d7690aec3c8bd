// Where an address written in a site's page leads within the site: the rules a web server and
// the handset's browser applied, taken without either.
#pragma once

#include <string>
#include <string_view>

#include "site/SiteNames.h"

namespace velmora::site {

struct SiteLink {
  enum class Kind {
    Elsewhere,    // a scheme of its own ("http:", "mailto:", "tel:") or another host ("//host")
    ThisPage,     // only a place or a query ("#top", "?p=2", ""): the page itself
    InSite,       // a file or folder of the site, `target`
    OutsideSite,  // a relative address that climbs out of the site's folder
  };
  Kind m_kind = Kind::Elsewhere;
  // InSite: relative to the site's folder, '/' between names, %-escapes decoded, UTF-8; a
  // folder's address ends with '/', the site's own folder is "".
  std::string m_target;
  // The address as written, without the spaces around it, cut into its three parts.
  std::string m_path;
  std::string m_query;     // with its "?"; empty when none
  std::string m_fragment;  // with its "#"; empty when none
  bool m_fromSiteRoot = false;  // the path began with "/": from the site's folder
};

// The address `address` (UTF-8, as an attribute gave it) in the page `pagePath` (relative to the
// site's folder, '/' between names). An address from the site's root ("/menu.jsp") is taken from
// the site's folder, the folder given to the check or the export. An escaped name is read as the
// site's names are (`naming`).
SiteLink ResolveSiteLink(std::string_view address, std::string_view pagePath, SiteNaming naming = SiteNaming::Utf8);

// The relative address from the page `fromPage` to the file `toPath` (both relative to the site's
// folder), %-escaping what an address cannot hold as it is: "a/b.jsp" to "img/1.gif" is
// "../img/1.gif".
std::string RelativeAddress(std::string_view fromPage, std::string_view toPath);

}  // namespace velmora::site

/*
 * Gathers the addresses written in a preview page's tags and works out where each leads within the
 * site. A markup scan of the converted HTML collects them with their HTML positions, passing over
 * those whose path the page did not write itself. Each is then resolved from the page's name, and
 * those inside the site are looked up in its tree as a file or a folder.
 */
#include "site/PageLinks.h"

#include <algorithm>
#include <array>

#include "handset/MarkupScanner.h"
#include "text/Cp932ToUnicode.h"

namespace velmora::site {

namespace {

struct AddressAttribute {
  std::string_view tag;
  std::string_view attribute;
  // Carried unchanged into m_namesPage: true for links, forms and frames, false for pictures,
  // scripts and other resources.
  bool namesPage;
};

// The attributes whose value is an address, lower case.
constexpr std::array<AddressAttribute, 12> kAddressAttributes = {{
    {"a", "href", true},
    {"area", "href", true},
    {"form", "action", true},
    {"frame", "src", true},
    {"iframe", "src", true},
    {"img", "src", false},
    {"input", "src", false},
    {"link", "href", false},
    {"script", "src", false},
    {"body", "background", false},
    {"embed", "src", false},
    {"object", "data", false},
}};

class AddressCollector : public handset::MarkupVisitor {
 public:
  AddressCollector(const MappedPreview& preview, std::string_view page) : m_preview(preview), m_page(page) {}

  void StartTag(const handset::MarkupTag& tag) override {
    for (const AddressAttribute& wanted : kAddressAttributes) {
      if (!tag.Is(wanted.tag)) continue;
      const handset::MarkupAttribute* attribute = tag.Find(wanted.attribute);
      if (!attribute) continue;
      // A query or a place an expression wrote still leaves the address's path to follow.
      const std::size_t path = std::min(attribute->m_value.find_first_of("?#"), attribute->m_value.size());
      // For "list.jsp?id=5" only the 8 bytes of "list.jsp" are checked; "?page=2" has an empty
      // path and passes.
      if (!IsPagesOwnText(m_preview, m_page, attribute->m_valueOffset, path)) continue;
      Add(*attribute, wanted.namesPage);
    }
  }

  void Text(std::size_t, std::size_t) override {}

  std::vector<PageAddress> Take() { return std::move(m_addresses); }

 private:
  void Add(const handset::MarkupAttribute& attribute, bool namesPage) {
    PageAddress& address = m_addresses.emplace_back();
    address.m_htmlOffset = attribute.m_valueOffset;
    // Counted in the HTML's code page 932 bytes, the range an edit replaces; m_written is UTF-8
    // and may be longer.
    address.m_length = attribute.m_value.size();
    address.m_namesPage = namesPage;
    address.m_written = cp932::Cp932ToUnicode(attribute.m_value).utf8;
  }

  const MappedPreview& m_preview;
  std::string_view m_page;
  std::vector<PageAddress> m_addresses;
};

}  // namespace

// The first and last bytes must lie as far apart in the page as in the HTML, and the bytes must
// match: 8 bytes from page offset 100 must end at 107. The range must lie within pageOffsets,
// which is indexed unchecked.
bool IsPagesOwnText(const MappedPreview& preview, std::string_view page, std::size_t offset, std::size_t length) {
  if (length == 0) return true;
  const std::size_t first = preview.pageOffsets[offset];
  return preview.pageOffsets[offset + length - 1] - first == length - 1 &&
         page.substr(first, length) == std::string_view(preview.html).substr(offset, length);
}

std::vector<PageAddress> FindPageAddresses(const MappedPreview& preview, std::string_view page,
                                           std::string_view pageName, const SiteTree& site) {
  AddressCollector collector(preview, page);
  handset::ScanMarkup(preview.html, collector);
  std::vector<PageAddress> addresses = collector.Take();
  for (PageAddress& address : addresses) {
    address.m_link = ResolveSiteLink(address.m_written, pageName, site.m_naming);
    if (address.m_link.m_kind != SiteLink::Kind::InSite) continue;
    const std::string& target = address.m_link.m_target;
    if (target.empty() || target.ends_with('/')) {
      address.m_folder = site.HasFolder(target);
    } else {
      address.m_file = site.Find(target);
      // A file takes precedence; only without one is "docs" tried as the folder "docs/".
      address.m_folder = !address.m_file && site.HasFolder(target + "/");
    }
  }
  return addresses;
}

}  // namespace velmora::site

// The markup table.
//
// Sources: the W3C Note "Compact HTML for Small Information Appliances" (9 February 1998), the
// base of i-mode HTML 1.0, which has no tables, frames, image maps, JPEG, background pictures,
// several fonts or styles, nor style sheets; for each later version, the carrier's developer pages
// on i-mode HTML (NTT docomo's lists of the tags and attributes each version added): 2.0
// `marquee`, `blink`, `font color`, the `body` colours (`bgcolor`, `text`, `link`), `istyle` on
// `input` and `textarea`; 3.0 `object` and the `utn` attribute; 4.0 `ista`, `param`,
// `body alink vlink`, `hr color`, `img align=center`, `type` on `dir`, `menu` and `ul`. i-mode
// browser 2.0 (i-mode HTML 7.2, 2009 on) ran JavaScript and read outside style sheets; before it
// neither scripts nor style sheets ran, and `style` attributes were always ignored. No source
// names a version that added tables, frames or image maps: they count as never there.
#include "handset/MarkupVersions.h"

#include <array>

#include "handset/MarkupScanner.h"

namespace velmora::handset {
namespace {

constexpr std::optional<HtmlVersion> kNever;
constexpr HtmlVersion v2{2, 0}, v3{3, 0}, v4{4, 0}, kBrowser2{7, 2};

constexpr std::array kFeatures = {
    MarkupFeature{"table", "", "", kNever},
    MarkupFeature{"frameset", "", "", kNever},
    MarkupFeature{"frame", "", "", kNever},
    MarkupFeature{"iframe", "", "", kNever},
    MarkupFeature{"map", "", "", kNever},
    MarkupFeature{"img", "usemap", "", kNever},
    MarkupFeature{"body", "background", "", kNever},
    MarkupFeature{"style", "", "", kNever},
    MarkupFeature{"", "style", "", kNever},
    MarkupFeature{"script", "", "", kBrowser2},
    MarkupFeature{"link", "rel", "stylesheet", kBrowser2},
    MarkupFeature{"marquee", "", "", v2},
    MarkupFeature{"blink", "", "", v2},
    MarkupFeature{"font", "color", "", v2},
    MarkupFeature{"body", "bgcolor", "", v2},
    MarkupFeature{"body", "text", "", v2},
    MarkupFeature{"body", "link", "", v2},
    MarkupFeature{"input", "istyle", "", v2},
    MarkupFeature{"textarea", "istyle", "", v2},
    MarkupFeature{"object", "", "", v3},
    MarkupFeature{"", "utn", "", v3},
    MarkupFeature{"param", "", "", v4},
    MarkupFeature{"", "ista", "", v4},
    MarkupFeature{"body", "alink", "", v4},
    MarkupFeature{"body", "vlink", "", v4},
    MarkupFeature{"hr", "color", "", v4},
    MarkupFeature{"img", "align", "center", v4},
    MarkupFeature{"dir", "type", "", v4},
    MarkupFeature{"menu", "type", "", v4},
    MarkupFeature{"ul", "type", "", v4},
};

}  // namespace

std::span<const MarkupFeature> MarkupFeatures() { return kFeatures; }

std::string MarkupShown(const MarkupFeature& feature, std::string_view element) {
  std::string shown = "<" + LowerAscii(element);
  if (!feature.m_attribute.empty()) shown.append(" ").append(feature.m_attribute);
  if (!feature.m_value.empty()) shown.append("=").append(feature.m_value);
  return shown + ">";
}

const MarkupFeature* MissingFeature(std::string_view element, std::string_view attribute, std::string_view value,
                                    HtmlVersion version) {
  for (const MarkupFeature& feature : kFeatures) {
    if (!feature.m_element.empty() && !EqualsIgnoringCase(element, feature.m_element)) continue;
    if (feature.m_element.empty() && attribute.empty()) continue;
    if (!EqualsIgnoringCase(attribute, feature.m_attribute)) continue;
    if (!feature.m_value.empty() && !EqualsIgnoringCase(value, feature.m_value)) continue;
    if (feature.m_since && *feature.m_since <= version) return nullptr;
    return &feature;
  }
  return nullptr;
}

}  // namespace velmora::handset

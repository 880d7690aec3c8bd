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

namespace velmora::handset {
namespace {

constexpr std::optional<HtmlVersion> kNever;
constexpr HtmlVersion v2{2, 0}, v3{3, 0}, v4{4, 0}, kBrowser2{7, 2};

constexpr std::array kFeatures = {
    MarkupFeature{"table", "", "", kNever, "<table>"},
    MarkupFeature{"frameset", "", "", kNever, "<frameset>"},
    MarkupFeature{"frame", "", "", kNever, "<frame>"},
    MarkupFeature{"iframe", "", "", kNever, "<iframe>"},
    MarkupFeature{"map", "", "", kNever, "<map>"},
    MarkupFeature{"img", "usemap", "", kNever, "<img usemap>"},
    MarkupFeature{"body", "background", "", kNever, "<body background>"},
    MarkupFeature{"style", "", "", kNever, "<style>"},
    MarkupFeature{"", "style", "", kNever, "style 属性"},
    MarkupFeature{"script", "", "", kBrowser2, "<script>"},
    MarkupFeature{"link", "rel", "stylesheet", kBrowser2, "<link rel=stylesheet>"},
    MarkupFeature{"marquee", "", "", v2, "<marquee>"},
    MarkupFeature{"blink", "", "", v2, "<blink>"},
    MarkupFeature{"font", "color", "", v2, "<font color>"},
    MarkupFeature{"body", "bgcolor", "", v2, "<body bgcolor>"},
    MarkupFeature{"body", "text", "", v2, "<body text>"},
    MarkupFeature{"body", "link", "", v2, "<body link>"},
    MarkupFeature{"input", "istyle", "", v2, "<input istyle>"},
    MarkupFeature{"textarea", "istyle", "", v2, "<textarea istyle>"},
    MarkupFeature{"object", "", "", v3, "<object>"},
    MarkupFeature{"", "utn", "", v3, "utn 属性"},
    MarkupFeature{"param", "", "", v4, "<param>"},
    MarkupFeature{"", "ista", "", v4, "ista 属性"},
    MarkupFeature{"body", "alink", "", v4, "<body alink>"},
    MarkupFeature{"body", "vlink", "", v4, "<body vlink>"},
    MarkupFeature{"hr", "color", "", v4, "<hr color>"},
    MarkupFeature{"img", "align", "center", v4, "<img align=center>"},
    MarkupFeature{"dir", "type", "", v4, "<dir type>"},
    MarkupFeature{"menu", "type", "", v4, "<menu type>"},
    MarkupFeature{"ul", "type", "", v4, "<ul type>"},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != lower[i]) return false;
  return true;
}

}  // namespace

std::span<const MarkupFeature> MarkupFeatures() { return kFeatures; }

const MarkupFeature* MissingFeature(std::string_view element, std::string_view attribute, std::string_view value,
                                    HtmlVersion version) {
  for (const MarkupFeature& feature : kFeatures) {
    if (!feature.m_element.empty() && !SameIgnoringCase(element, feature.m_element)) continue;
    if (feature.m_element.empty() && attribute.empty()) continue;
    if (!SameIgnoringCase(attribute, feature.m_attribute)) continue;
    if (!feature.m_value.empty() && !SameIgnoringCase(value, feature.m_value)) continue;
    if (feature.m_since && *feature.m_since <= version) return nullptr;
    return &feature;
  }
  return nullptr;
}

}  // namespace velmora::handset

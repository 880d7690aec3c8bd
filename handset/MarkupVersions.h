// Which i-mode HTML version first had each tag and attribute beyond Compact HTML's base, and
// which ones no version had: the markup check's table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "handset/HandsetProfiles.h"

namespace velmora::handset {

struct MarkupFeature {
  std::string_view m_element;    // lower case; empty: on any element (an attribute)
  std::string_view m_attribute;  // lower case; empty: the element itself
  std::string_view m_value;      // lower case; empty: whatever the value
  std::optional<HtmlVersion> m_since;  // none: in no i-mode HTML
};

// How a message names what a tag uses of `feature`: "<table>", "<font color>", "<p style>",
// "<img align=center>"; `element` is the tag's own name.
std::string MarkupShown(const MarkupFeature& feature, std::string_view element);

std::span<const MarkupFeature> MarkupFeatures();

// The feature of the table that an element (`attribute` empty) or an attribute with its value
// uses and that `version` does not have; null when the version has it or the table does not name
// it. Names and values are compared without regard to ASCII letter case.
const MarkupFeature* MissingFeature(std::string_view element, std::string_view attribute, std::string_view value,
                                    HtmlVersion version);

// JPEG pictures came with i-mode HTML 3.0; before it only GIF.
inline constexpr HtmlVersion kJpegSince{3, 0};
// Hexadecimal character references (&#xE63E;) came with i-mode HTML 4.0.
inline constexpr HtmlVersion kHexReferenceSince{4, 0};

}  // namespace velmora::handset

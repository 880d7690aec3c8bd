// JSP source to preview HTML, by fixed textual rules.
//
// Expressions are shown as their escaped source text; scriptlets, directives, declarations and
// comments are removed; "<jsp:getProperty" tags become bean and property name joined by a dot;
// every other JSP action tag and end tag is removed; an unterminated construct drops the rest of
// the text. Texts are code page 932 byte strings; every search is double-byte aware.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

std::string ConvertJspToPreview(std::string text);

// ConvertJspToPreview of bytes that stay where they lie: the first pass reads them in place, so
// a page is not copied before it is converted.
std::string ConvertJspBytesToPreview(std::string_view page);

// The preview text with, for each of its bytes, the offset in the page of the byte it came from;
// text the rules write themselves (an escape, a property tag's value) has the offset of what it
// stands for (the escaped character, the tag's "<"). The offsets never go down.
struct MappedPreview {
  std::string html;
  std::vector<std::uint32_t> pageOffsets;
};

// ConvertJspToPreview with the way back to the page: `html` is exactly what ConvertJspToPreview
// gives. For pages under 4 GiB.
MappedPreview ConvertJspToPreviewMapped(std::string_view page);

// Block scanner: each block from `opening` to the first `closing` that begins at or after the
// opening token's first byte is removed, or with keepAsText replaced by the escaped inner text.
std::string ReplaceDelimited(std::string text, std::string opening, std::string closing, bool keepAsText);

// Every "<%" ... "%>" block removed.
std::string StripScriptlets(std::string text);

// Every property-output tag replaced by name value, ".", property value.
std::string ReplaceGetProperty(std::string text, std::string opening, std::string closing,
                               std::string nameAttribute, std::string propertyAttribute);

// Value of one attribute inside one tag; empty when absent.
std::string GetAttributeValue(std::string tag, std::string attributeName);

// Expression source text made safe to show as HTML text.
std::string EscapeExpressionText(std::string text);

}  // namespace velmora

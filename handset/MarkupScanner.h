// A page's HTML read as a handset's browser read it, for the page check: its start tags with
// their attributes, and the runs of text it shows or keeps (between tags, and attribute values).
// Comments, declarations, end tags and the insides of `script` and `style` are neither.
//
// The walk is character by character in Shift-JIS, as the preview's rules walk the page, so a
// "<" that is the second byte of a character starts nothing. A quoted value runs to its closing
// quote, ">" included; a tag or a comment left open runs to the end of the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::handset {

struct MarkupAttribute {
  std::string_view m_name;
  std::string_view m_value;  // without its quotes; empty when the attribute has none
  std::size_t m_offset = 0;  // of the name
  std::size_t m_valueOffset = 0;
};

struct MarkupTag {
  std::string_view m_name;
  std::size_t m_offset = 0;  // of its "<"
  std::vector<MarkupAttribute> m_attributes;

  // The first attribute of that name (ASCII letters in any case), or null.
  const MarkupAttribute* Find(std::string_view lowerName) const;
  bool Is(std::string_view lowerName) const;
};

class MarkupVisitor {
 public:
  virtual ~MarkupVisitor() = default;
  // Each start tag in order; the tag lives only for the call.
  virtual void StartTag(const MarkupTag& tag) = 0;
  // Text [from, to) of the HTML, in order, attribute values right after their tag.
  virtual void Text(std::size_t from, std::size_t to) = 0;
};

void ScanMarkup(std::string_view html, MarkupVisitor& visitor);

// `a` and `lower` are the same but for the letter case of ASCII letters in `a`.
bool EqualsIgnoringCase(std::string_view a, std::string_view lower);
// `text` with its ASCII letters in lower case.
std::string LowerAscii(std::string_view text);

}  // namespace velmora::handset

// Double-byte-aware searching in code page 932 (Shift-JIS) byte strings.
//
// Page text is a counted byte string in code page 932. A lead byte (0x81-0x9F, 0xE0-0xFC)
// and the byte after it, whatever that byte is, form one character; a lead byte that is the
// last byte of the text is a character of its own. Every search walks the text character by
// character, so a match never begins on the byte after a lead byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::sjis {

constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A byte that code page 932 puts second in a double-byte character (0x40-0x7E, 0x80-0xFC).
constexpr bool IsTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Bytes in the character that starts at `pos` (a character boundary, pos < text.size()).
constexpr std::size_t CharLength(std::string_view text, std::size_t pos) {
  return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// Whether a character begins at `pos` (pos <= text.size(); the end counts as a boundary), as
// walking from the start with CharLength would find, without walking from the start. A byte
// that is not a lead byte always ends a character, so only the lead bytes just before `pos`
// need counting: pos is a boundary when there is an even number of them.
constexpr bool IsCharBoundary(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return pos == text.size();
  std::size_t leads = 0;
  while (leads < pos && IsLeadByte(static_cast<unsigned char>(text[pos - leads - 1]))) ++leads;
  return leads % 2 == 0;
}

// Offset of the first occurrence of `pattern` that begins on a character boundary at or after
// `from`, which must itself be a character boundary; npos when there is none. An empty pattern
// matches at `from`.
std::size_t Find(std::string_view text, std::string_view pattern, std::size_t from = 0);

// `text` with every occurrence of `pattern` replaced by `replacement`: left to right, matches
// that do not overlap, the inserted text not searched again. An empty pattern changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

}  // namespace velmora::sjis

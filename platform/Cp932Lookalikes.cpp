/*
 * Replaces seven characters in UTF-8 text with the look-alikes that code page 932 uses for them.
 * One scan serves both the test and the mapping: it picks out possible lead bytes, decodes the
 * character there and looks it up in a sorted table. Bytes that are not part of a look-alike,
 * malformed ones included, are passed through unchanged.
 */
#include "platform/Cp932Lookalikes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora::cp932 {
namespace {

// No replacement is itself a key, so mapping a text a second time changes nothing.
constexpr std::array<std::pair<char32_t, char32_t>, 7> kLookalikes = {{
    {0x00A2, 0xFFE0},
    {0x00A3, 0xFFE1},
    {0x00AC, 0xFFE2},
    {0x2014, 0x2015},
    {0x2016, 0x2225},
    {0x2212, 0xFF0D},
    {0x301C, 0xFF5E},
}};
static_assert(std::is_sorted(kLookalikes.begin(), kLookalikes.end()), "looked up by binary search");

// Length of the well-formed two- or three-byte sequence at `text[i]` and its code point; 0 when
// there is none (the characters above all take two or three bytes).
std::size_t DecodeAt(std::string_view text, std::size_t i, char32_t& c) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() && (byte(i + 1) & 0xC0) == 0x80) {
    c = static_cast<char32_t>((lead & 0x1F) << 6 | (byte(i + 1) & 0x3F));
    return 2;
  }
  // Leads E2 and E3 cover U+2000 to U+3FFF, where every three-byte key lies; a new key outside
  // that range needs its lead byte here and in FindLookalike.
  if (lead == 0xE2 || lead == 0xE3) {
    if (i + 2 >= text.size() || (byte(i + 1) & 0xC0) != 0x80 || (byte(i + 2) & 0xC0) != 0x80) return 0;
    c = static_cast<char32_t>((lead & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F));
    return 3;
  }
  return 0;
}

// Good for U+0080 to U+FFFF only, which holds every replacement: U+FF0D is written as EF BC 8D.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
}

// Where the next look-alike begins at or after `from`, and its length; npos when none is left.
std::size_t FindLookalike(std::string_view text, std::size_t from, std::size_t& length, char32_t& mapped) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // Continuation bytes are 80 to BF, so stepping byte by byte cannot mistake the inside of a
    // character for one of these leads.
    if (b != 0xC2 && b != 0xE2 && b != 0xE3) continue;
    char32_t c = 0;
    length = DecodeAt(text, i, c);
    if (length == 0) continue;
    mapped = Cp932LookalikeOf(c);
    if (mapped != c) return i;
  }
  return std::string_view::npos;
}

}  // namespace

// A character without a look-alike comes back as itself, which FindLookalike reads as no match.
char32_t Cp932LookalikeOf(char32_t c) {
  const auto it = std::lower_bound(kLookalikes.begin(), kLookalikes.end(), c,
                                   [](const auto& entry, char32_t value) { return entry.first < value; });
  return it != kLookalikes.end() && it->first == c ? it->second : c;
}

bool HasJisLookalikes(std::string_view text) {
  std::size_t length = 0;
  char32_t mapped = 0;
  return FindLookalike(text, 0, length, mapped) != std::string_view::npos;
}

std::string MapJisLookalikes(std::string_view text) {
  std::string out;
  // Only the keys led by C2 grow, from two bytes to three, so eight of them fit before the string
  // must reallocate.
  out.reserve(text.size() + 8);
  std::size_t done = 0;
  std::size_t length = 0;
  char32_t mapped = 0;
  // Each round copies the text between two matches, then the replacement, and goes on just past
  // the matched bytes.
  for (std::size_t at; (at = FindLookalike(text, done, length, mapped)) != std::string_view::npos; done = at + length) {
    out.append(text, done, at - done);
    AppendUtf8(out, mapped);
  }
  out.append(text, done, std::string_view::npos);
  return out;
}

}  // namespace velmora::cp932

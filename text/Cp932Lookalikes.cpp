/*
 * Replaces JIS look-alikes in UTF-8 text with code page 932's own characters. One forward scan
 * serves both the yes-or-no question and the replacement: it picks out candidate lead bytes,
 * decodes only those, and looks each character up in a small sorted table. Text between matches is
 * copied byte for byte, so invalid UTF-8 passes through unchanged.
 */
#include "text/Cp932Lookalikes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/Utf8.h"

namespace velmora::cp932 {
namespace {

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

// Where the next look-alike begins at or after `from`, and its length; npos when none is left.
std::size_t FindLookalike(std::string_view text, std::size_t from, std::size_t& length, char32_t& mapped) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead bytes of the table's left column: C2 for U+00A2 to U+00AC, E2 for U+2014 to U+2212,
    // E3 for U+301C. A new row with another lead byte would never be found unless it is added
    // here.
    if (b != 0xC2 && b != 0xE2 && b != 0xE3) continue;
    const utf8::Utf8Char c = utf8::ReadUtf8(text, i);
    if (c.length == 0) continue;
    mapped = Cp932LookalikeOf(c.cp);
    if (mapped != c.cp) {
      length = c.length;
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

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
  // Only the C2 characters grow, from two bytes to three; the slack covers eight of them before
  // the string must reallocate.
  out.reserve(text.size() + 8);
  std::size_t done = 0;
  std::size_t length = 0;
  char32_t mapped = 0;
  for (std::size_t at; (at = FindLookalike(text, done, length, mapped)) != std::string_view::npos; done = at + length) {
    out.append(text, done, at - done);
    utf8::AppendUtf8(out, mapped);
  }
  out.append(text, done, std::string_view::npos);
  return out;
}

}  // namespace velmora::cp932

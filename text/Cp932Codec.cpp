#include "text/Cp932Codec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/Cp932Table.h"
#include "text/ShiftJisText.h"
#include "text/Utf8.h"

namespace velmora::cp932 {
namespace {

using table::kNoChar;
using table::LeadRow;
using utf8::PutUtf8;
using utf8::ReadUtf8;
using utf8::Utf8Char;

static_assert(kPreservedBytesBase + 0xFCFC <= 0xFFFFD, "preserved bytes stay in plane 15 private use");

// Rank of a lead byte's block when one character has several codes; Windows writes the code of
// the lowest rank, and the lowest code within it.
constexpr int WindowsPreference(unsigned char lead) {
  if (lead == 0x87) return 1;                  // NEC row 13
  if (lead >= 0xFA) return 2;                  // IBM extensions
  if (lead == 0xED || lead == 0xEE) return 3;  // NEC-selected IBM extensions
  return 0;                                    // JIS X 0208, user-defined area
}

constexpr unsigned char kNotLead = 0xFF;

std::uint32_t PackedUtf8(char32_t cp) {
  char bytes[4] = {};
  PutUtf8(bytes, cp);
  std::uint32_t packed;
  std::memcpy(&packed, bytes, 4);
  return packed;
}

constexpr unsigned char FirstByte(std::uint32_t packed) {
  return std::endian::native == std::endian::little ? packed & 0xFF : packed >> 24;
}

// Length of a UTF-8 sequence by the high half of its first byte.
constexpr unsigned char kUtf8Length[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4};

// The lossless tables, built once from iconv's table: which code of a character decodes to it
// and which to a preserved code point, and the one code each character encodes to.
struct Tables {
  std::uint16_t encode[0x10000];  // BMP character -> byte (< 0x100) or lead << 8 | trail; 0: none
  // What decoding writes, four bytes at a time: the UTF-8 of each byte alone (its character or
  // its preserved code point) and of each pair (0 where the second byte cannot trail).
  std::uint32_t singleUtf8[256];
  std::uint32_t pairUtf8[table::kLeadRows][256];
  unsigned char leadRow[256];  // LeadRow(b), or kNotLead

  Tables() : encode{}, singleUtf8{}, pairUtf8{}, leadRow{} {
    for (int b = 0; b < 256; ++b) {
      const char32_t cp = table::kSingleByte[b];
      singleUtf8[b] = PackedUtf8(cp != kNoChar ? cp : kPreservedBytesBase + b);
      if (cp != kNoChar && encode[cp] == 0) encode[cp] = static_cast<std::uint16_t>(b);
      leadRow[b] = sjis::IsLeadByte(b) ? LeadRow(b) : kNotLead;
    }
    for (int rank = 0; rank <= 3; ++rank) {
      for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!sjis::IsLeadByte(lead) || WindowsPreference(lead) != rank) continue;
        for (int trail = table::kFirstTrail; trail <= table::kLastTrail; ++trail) {
          if (!sjis::IsTrailByte(trail)) continue;
          const std::uint16_t code = static_cast<std::uint16_t>(lead << 8 | trail);
          const char32_t cp = table::kDoubleByte[LeadRow(lead)][trail - table::kFirstTrail];
          const bool first = cp != 0 && encode[cp] == 0;
          if (first) encode[cp] = code;
          // An undefined pair, or a second code of its character, stands for its bytes.
          pairUtf8[LeadRow(lead)][trail] = PackedUtf8(first ? cp : kPreservedBytesBase + code);
        }
      }
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// Length of the ASCII run that starts at p[i]; markup is most of a page, so eight at a time.
std::size_t AsciiRun(const unsigned char* p, std::size_t i, std::size_t n) {
  std::size_t end = i;
  for (std::uint64_t word; n - end >= 8; end += 8) {
    std::memcpy(&word, p + end, 8);
    if (word & 0x8080808080808080u) break;
  }
  while (end < n && p[end] < 0x80) ++end;
  return end - i;
}

// The code page 932 form of cp: a byte (< 0x100), lead << 8 | trail, or 0 when there is none.
// A preserved code point counts only where decoding its bytes gives it back.
unsigned EncodeChar(const Tables& t, char32_t cp) {
  if (cp < 0x10000) return t.encode[cp];
  if (cp < kPreservedBytesBase || cp > kPreservedBytesBase + 0xFFFF) return 0;
  const unsigned code = cp - kPreservedBytesBase;
  const unsigned char lead = code >> 8;
  const std::uint32_t decoded = code < 0x100              ? t.singleUtf8[code]
                                : sjis::IsLeadByte(lead) ? t.pairUtf8[LeadRow(lead)][code & 0xFF]
                                                         : 0;
  return decoded == PackedUtf8(cp) ? code : 0;
}

}  // namespace

std::string DecodeCp932(std::string_view bytes) {
  const Tables& t = GetTables();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // Written through a pointer, four bytes at a time: appending character by character costs
  // more than the lookups. Japanese text grows by half, half-width katakana threefold.
  std::string out(2 * n + 16, '\0');
  char* w = out.data();
  for (std::size_t i = 0; i < n;) {
    const std::size_t used = w - out.data();
    if (out.size() - used < 4) {  // room for one character, whatever it is
      out.resize(out.size() * 2);
      w = out.data() + used;
    }
    if (p[i] < 0x80) {
      const std::size_t run = std::min(AsciiRun(p, i, n), out.size() - used);
      std::memcpy(w, p + i, run);
      w += run;
      i += run;
      continue;
    }
    const unsigned char b = p[i];
    const unsigned char row = t.leadRow[b];
    std::uint32_t utf8 = 0;
    if (row != kNotLead && i + 1 < n) utf8 = t.pairUtf8[row][p[i + 1]];
    if (utf8 != 0) {
      i += 2;
    } else {
      utf8 = t.singleUtf8[b];
      i += 1;
    }
    std::memcpy(w, &utf8, 4);
    w += kUtf8Length[FirstByte(utf8) >> 4];
  }
  out.resize(w - out.data());
  return out;
}

EncodeResult EncodeCp932(std::string_view utf8) {
  const Tables& t = GetTables();
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  EncodeResult result;
  // No character takes more bytes in code page 932 than in UTF-8.
  std::string& out = result.bytes;
  out.resize(n);
  char* w = out.data();
  for (std::size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      const std::size_t run = AsciiRun(p, i, n);
      std::memcpy(w, p + i, run);
      w += run;
      i += run;
      continue;
    }
    const Utf8Char c = ReadUtf8(p, i, n);
    if (c.length == 0) {
      result.unencodable.push_back({i, 0xFFFD});
      *w++ = '?';
      i += 1;
      continue;
    }
    const unsigned code = EncodeChar(t, c.cp);
    if (code == 0) {
      result.unencodable.push_back({i, c.cp});
      *w++ = '?';
    } else if (code < 0x100) {
      *w++ = static_cast<char>(code);
    } else {
      *w++ = static_cast<char>(code >> 8);
      *w++ = static_cast<char>(code & 0xFF);
    }
    i += c.length;
  }
  out.resize(w - out.data());
  return result;
}

}  // namespace velmora::cp932

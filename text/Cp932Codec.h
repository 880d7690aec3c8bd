// Lossless bridge between code page 932 page bytes and the UTF-8 text of the editor control.
//
// DecodeCp932(bytes) gives UTF-8 text; EncodeCp932(DecodeCp932(bytes)).bytes == bytes for every
// byte string, whatever it holds.
//
// Characters decode as the standard table of code page 932 gives them (JIS X 0208, NEC row 13,
// the IBM extensions in both their places, half-width katakana, the user-defined area F040-F9FC
// as U+E000-U+E757). A lead byte with a byte that can trail it is one unit, like
// velmora::sjis::CharLength; a lead byte with a byte that cannot trail (CR, LF, '<', 0x7F, ...) or
// at the very end stands alone, so that the byte after it still shows as itself.
//
// Where the table gives one character two or three codes, only the code that Windows writes for
// that character decodes to it: the first of JIS X 0208, NEC row 13 (lead 87), IBM extensions
// (FA-FC), NEC-selected IBM extensions (ED, EE). So 87 54 is U+2160 and FA 4A is not; 81 CA is
// U+FFE2 and EE F9, FA 54 are not. The other codes, and every byte or pair with no character
// (80, A0, FD-FF, an undefined pair such as 85 40, a lead byte standing alone), decode to a
// private code point that holds the bytes themselves (kPreservedBytesBase) and encode back to them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cp932 {

// A single byte b that has no character decodes to kPreservedBytesBase + b; a pair, lead byte l
// and trail byte t, to kPreservedBytesBase + (l << 8 | t). All lie in plane 15 private use,
// apart from the user-defined area.
inline constexpr char32_t kPreservedBytesBase = 0xF0000;

std::string DecodeCp932(std::string_view bytes);

// A character of the UTF-8 input that code page 932 cannot hold.
struct UnencodableChar {
  std::size_t utf8Offset;  // where it begins in the UTF-8 input
  char32_t codePoint;      // invalid UTF-8 is reported byte by byte as U+FFFD
};

struct EncodeResult {
  std::string bytes;                         // each unencodable character written as '?'
  std::vector<UnencodableChar> unencodable;  // empty when the text fits code page 932
};

// A character with two codes is written as the code that Windows gives (see above). Characters
// that only resemble one of the table (U+00A5, U+203E, U+301C, ...) are reported, not replaced.
// Private code points of kPreservedBytesBase are taken back only where decoding can give them.
EncodeResult EncodeCp932(std::string_view utf8);

}  // namespace velmora::cp932

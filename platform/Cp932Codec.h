// Lossless bridge between code page 932 page bytes and the UTF-8 text of the editor control.
//
// DecodeCp932(bytes) gives UTF-8 text; EncodeCp932(DecodeCp932(bytes)).bytes == bytes for every
// byte string. Byte sequences that the standard table would not bring back (invalid pairs, a
// lead byte at the end, the second code of a duplicated character) decode to private code
// points reserved for exactly that, and encode back to their own bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cp932 {

std::string DecodeCp932(std::string_view bytes);

// A character of the UTF-8 input that code page 932 cannot hold.
struct UnencodableChar {
  std::size_t utf8Offset;  // where it begins in the UTF-8 input
  char32_t codePoint;      // invalid UTF-8 is reported byte by byte as U+FFFD
};

struct EncodeResult {
  std::string bytes;                       // each unencodable character written as '?'
  std::vector<UnencodableChar> unencodable;  // empty when the text fits code page 932
};

EncodeResult EncodeCp932(std::string_view utf8);

}  // namespace velmora::cp932

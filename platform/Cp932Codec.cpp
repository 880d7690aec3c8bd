// Placeholder until the generated table lands: ASCII as itself, every other byte as a private
// code point U+F700+byte, which round-trips but shows no Japanese.
#include "platform/Cp932Codec.h"

namespace velmora::cp932 {

std::string DecodeCp932(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      const char32_t cp = 0xF700 + b;
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

EncodeResult EncodeCp932(std::string_view utf8) {
  EncodeResult result;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = utf8[i];
    if (b < 0x80) {
      result.bytes.push_back(static_cast<char>(b));
      ++i;
    } else if (i + 2 < utf8.size() && (b & 0xF0) == 0xE0) {
      const char32_t cp = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      if (cp >= 0xF780 && cp <= 0xF7FF) {
        result.bytes.push_back(static_cast<char>(cp - 0xF700));
      } else {
        result.unencodable.push_back({i, cp});
        result.bytes.push_back('?');
      }
      i += 3;
    } else {
      result.unencodable.push_back({i, 0xFFFD});
      result.bytes.push_back('?');
      ++i;
    }
  }
  return result;
}

}  // namespace velmora::cp932

// UTF-8 read, written and checked one code point at a time: the codec, the look-alike mapping,
// the editor's clipboard text, the profile, preview links and site names all go through these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::utf8 {

struct Utf8Char {
  char32_t cp;
  std::size_t length;  // 0: the bytes there are not one well-formed sequence
};

// The code point of the well-formed UTF-8 sequence at p[i] (i < n) and its length, or length 0
// when the bytes there are not one (stray continuation, overlong, surrogate, too large, cut
// short).
inline Utf8Char ReadUtf8(const unsigned char* p, std::size_t i, std::size_t n) {
  const unsigned char b = p[i];
  if (b < 0x80) return {b, 1};
  if (b >= 0xE0 && b <= 0xEF && n - i >= 3) {  // the BMP, nearly every character of a page
    const unsigned c1 = p[i + 1], c2 = p[i + 2];
    const char32_t cp = (b & 0x0F) << 12 | (c1 & 0x3F) << 6 | (c2 & 0x3F);
    const bool ok = (c1 & 0xC0) == 0x80 && (c2 & 0xC0) == 0x80 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
    return ok ? Utf8Char{cp, 3} : Utf8Char{0, 0};
  }
  std::size_t length;
  char32_t cp;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, cp = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, cp = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  if (n - i < length || p[i + 1] < low || p[i + 1] > high) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    if ((p[i + k] & 0xC0) != 0x80) return {0, 0};
    cp = cp << 6 | (p[i + k] & 0x3F);
  }
  return {cp, length};
}

inline Utf8Char ReadUtf8(std::string_view text, std::size_t i) {
  return ReadUtf8(reinterpret_cast<const unsigned char*>(text.data()), i, text.size());
}

// Writes cp as UTF-8 at w (room for 4 bytes) and returns the end.
inline char* PutUtf8(char* w, char32_t cp) {
  if (cp < 0x80) {
    *w++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *w++ = static_cast<char>(0xC0 | cp >> 6);
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *w++ = static_cast<char>(0xE0 | cp >> 12);
    *w++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *w++ = static_cast<char>(0xF0 | cp >> 18);
    *w++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    *w++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return w;
}

inline void AppendUtf8(std::string& out, char32_t cp) {
  char bytes[4];
  out.append(bytes, PutUtf8(bytes, cp));
}

// Whether all of `text` is well-formed UTF-8 (as ReadUtf8 reads it).
inline bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ReadUtf8(text, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace velmora::utf8

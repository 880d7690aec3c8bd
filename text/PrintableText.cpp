/*
 * Makes text printable in one pass, reading a character at a time and either copying it whole or
 * writing each of its bytes as an escape.
 */
#include "text/PrintableText.h"

#include "text/Utf8.h"

namespace velmora {

std::string PrintableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Utf8Char read = utf8::ReadUtf8(text, at);
    const char32_t cp = read.cp;
    const bool control = cp < 0x20 || cp == 0x7F || cp == '\\' || (cp >= 0x80 && cp < 0xA0);
    // A malformed byte counts as one, so the loop advances and reading resumes at the next byte. A
    // two-byte control such as U+0085 becomes "\xC2\x85".
    const std::size_t length = read.length == 0 ? 1 : read.length;
    if (read.length == 0 || control) {
      for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
      }
    } else {
      shown.append(text.substr(at, length));
    }
    at += length;
  }
  return shown;
}

}  // namespace velmora

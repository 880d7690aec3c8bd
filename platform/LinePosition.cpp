/*
 * Counts the characters of UTF-8 text and reads a typed line number, stepping through the bytes by
 * the length of each character. The helpers hand that length back through a reference, which is
 * set only when they find a match.
 */
#include "platform/LinePosition.h"

#include <limits>

namespace velmora {
namespace {

// Length of the UTF-8 sequence a lead byte begins; 1 for a byte that begins none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
  // A stray, cut-off or malformed sequence counts as one byte, so the caller always moves forward
  // and never past the end.
  if (length == 1 || lead > 0xF4 || i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

bool IsSpace(std::string_view text, std::size_t i, std::size_t& length) {
  if (text[i] == ' ' || text[i] == '\t') {
    length = 1;
    return true;
  }
  // U+3000 IDEOGRAPHIC SPACE, which an input method types for a space.
  if (text.substr(i, 3) == "\xE3\x80\x80") {
    length = 3;
    return true;
  }
  return false;
}

// The digit at text[i], half-width or full-width (U+FF10..U+FF19); -1 when there is none.
int DigitAt(std::string_view text, std::size_t i, std::size_t& length) {
  if (text[i] >= '0' && text[i] <= '9') {
    length = 1;
    return text[i] - '0';
  }
  if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC') {
    const unsigned char last = static_cast<unsigned char>(text[i + 2]);
    if (last >= 0x90 && last <= 0x99) {
      length = 3;
      return last - 0x90;
    }
  }
  return -1;
}

}  // namespace

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
  return count;
}

std::optional<long> ParseLineNumber(std::string_view typed) {
  std::size_t i = 0;
  std::size_t length = 0;
  while (i < typed.size() && IsSpace(typed, i, length)) i += length;
  long number = 0;
  bool anyDigit = false;
  for (int digit; i < typed.size() && (digit = DigitAt(typed, i, length)) >= 0; i += length) {
    anyDigit = true;
    constexpr long kLargest = std::numeric_limits<long>::max();
    // Tests before multiplying, since signed overflow is undefined. A number too large stays at
    // the largest long however many digits follow.
    number = number > (kLargest - digit) / 10 ? kLargest : number * 10 + digit;
  }
  while (i < typed.size() && IsSpace(typed, i, length)) i += length;
  // Anything left after the trailing spaces refuses the whole input: " 12 " gives 12, while "1 2",
  // "-3", "0" and blank text give nothing.
  if (!anyDigit || i != typed.size() || number == 0) return std::nullopt;
  return number;
}

}  // namespace velmora

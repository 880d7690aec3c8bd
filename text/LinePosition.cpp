#include "text/LinePosition.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "text/ShiftJisText.h"

namespace velmora {
namespace {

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
  // Every byte but a continuation byte (10xxxxxx) begins a character. Eight bytes at a time: the
  // caret's column is counted at every move, on lines up to a megabyte long.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t continuations = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    continuations += static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kHighBits));
  }
  for (; i < text.size(); ++i) continuations += (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  return text.size() - continuations;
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
    number = number > (kLargest - digit) / 10 ? kLargest : number * 10 + digit;
  }
  while (i < typed.size() && IsSpace(typed, i, length)) i += length;
  if (!anyDigit || i != typed.size() || number == 0) return std::nullopt;
  return number;
}

LineColumn PageLineCounter::At(std::size_t offset) {
  if (offset < m_offset) {
    m_offset = 0;
    m_position = {};
  }
  offset = std::min(offset, m_page.size());
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(m_page[i]); };
  // CR and LF never pair with a lead byte, so the lines are found byte by byte; only the last
  // line's characters need the walk that pairs them.
  for (std::size_t end = m_offset; end < offset; ++end) {
    if (byteAt(end) != '\r' && byteAt(end) != '\n') continue;
    if (byteAt(end) == '\r' && end + 1 < m_page.size() && byteAt(end + 1) == '\n') {
      if (end + 1 == offset) break;  // between the CR and the LF of one line end
      ++end;
    }
    ++m_position.line;
    m_position.column = 1;
    m_offset = end + 1;
  }
  while (m_offset < offset) {
    const unsigned char byte = byteAt(m_offset);
    const bool last = m_offset + 1 == m_page.size();
    if (byte == '\r' || byte == '\n') {
      ++m_offset;  // the CR of a CR LF whose LF is at `offset`
      continue;
    }
    m_offset += sjis::IsLeadByte(byte) && !last && sjis::IsTrailByte(byteAt(m_offset + 1)) ? 2 : 1;
    ++m_position.column;
  }
  return m_position;
}

}  // namespace velmora

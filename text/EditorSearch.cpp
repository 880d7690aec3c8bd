/*
 * Finds a pattern in UTF-8 text by trying one start offset after another, comparing bytes as they
 * are or with ASCII letters folded. Both search directions and the exact-range check share one
 * test, MatchesAt, which refuses offsets inside a character. FindFromSelection takes its starting
 * offset from the selection, so repeating a search moves on from the match just found.
 */
#include "text/EditorSearch.h"

namespace velmora {
namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool Equal(std::string_view a, std::string_view b, bool matchCase) {
  if (a.size() != b.size()) return false;
  if (matchCase) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool MatchesAt(std::string_view text, std::size_t pos, std::string_view pattern, bool matchCase) {
  // The size test comes first: with a non-empty pattern, which the callers ensure, it keeps
  // text[pos] in range.
  if (pos + pattern.size() > text.size() || IsContinuationByte(text[pos])) return false;
  return Equal(text.substr(pos, pattern.size()), pattern, matchCase);
}

}  // namespace

bool IsMatchAt(std::string_view text, std::size_t start, std::size_t end, std::string_view pattern, bool matchCase) {
  if (pattern.empty() || end < start || end - start != pattern.size()) return false;
  return MatchesAt(text, start, pattern, matchCase);
}

std::optional<TextRange> FindForward(std::string_view text, std::string_view pattern, std::size_t from, bool matchCase) {
  if (pattern.empty() || pattern.size() > text.size()) return std::nullopt;
  for (std::size_t pos = from; pos + pattern.size() <= text.size(); ++pos)
    if (MatchesAt(text, pos, pattern, matchCase)) return TextRange{pos, pos + pattern.size()};
  return std::nullopt;
}

std::optional<TextRange> FindBackward(std::string_view text, std::string_view pattern, std::size_t before, bool matchCase) {
  if (pattern.empty() || pattern.size() > text.size()) return std::nullopt;
  // One past the highest start to try, since the loop decrements first: 10 bytes and a 3-byte
  // pattern give at most 8, so 7 is tried first.
  std::size_t pos = std::min(before, text.size() - pattern.size() + 1);
  while (pos-- > 0)
    if (MatchesAt(text, pos, pattern, matchCase)) return TextRange{pos, pos + pattern.size()};
  return std::nullopt;
}

std::optional<TextRange> FindFromSelection(std::string_view text, std::string_view pattern, std::size_t selStart,
                                           std::size_t selEnd, bool down, bool matchCase) {
  if (!down) return FindBackward(text, pattern, selStart, matchCase);
  const bool selectionIsMatch = IsMatchAt(text, selStart, selEnd, pattern, matchCase);
  // Moving on one byte, not the whole match, finds overlaps: with "aa" selected at 0 in "aaa", the
  // next match is at 1.
  return FindForward(text, pattern, selectionIsMatch ? selStart + 1 : selStart, matchCase);
}

std::string FirstLineOf(std::string_view selection) {
  return std::string(selection.substr(0, selection.find_first_of("\r\n")));
}

}  // namespace velmora

// Lines and columns as the user counts them, for the status bar and the go-to-line dialog.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

// The number of characters in UTF-8 `text`: each character counts one, whatever its width (a
// half-width katakana, a tab, a kanji alike). Counted by the bytes that begin a character, so a
// sequence cut short still counts one.
std::size_t CountCharacters(std::string_view text);

// The line number the user typed (UTF-8): decimal digits, half-width or full-width, with spaces
// around them allowed. None when there are no digits, anything else among them, or the number
// is 0. A number too large to hold is the largest one, which goes to the last line as any
// number past the end does.
std::optional<long> ParseLineNumber(std::string_view typed);

struct LineColumn {
  std::size_t line = 1;    // from 1
  std::size_t column = 1;  // from 1, in characters
};

// Lines and columns of places in a page's code page 932 bytes, as the editor shows them once the
// codec has decoded the page: a line ends at CR LF, CR or LF, and a column counts characters, a
// lead byte with a byte that can trail it being one and every other byte one (the codec's units,
// each one character in the editor).
class PageLineCounter {
 public:
  explicit PageLineCounter(std::string_view page) : m_page(page) {}
  // The line and column of the character that begins at `offset` (at most the page's size).
  // Asked in ascending order, the page is walked once in all.
  LineColumn At(std::size_t offset);

 private:
  std::string_view m_page;
  std::size_t m_offset = 0;  // where the walk stands: a character boundary
  LineColumn m_position;     // of m_offset
};

}  // namespace velmora

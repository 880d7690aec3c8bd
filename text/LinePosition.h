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

}  // namespace velmora

// Searching the editor's UTF-8 text as the find and replace dialogs do.
//
// A match begins and ends on character boundaries (a pattern that is valid UTF-8 cannot match
// from the middle of a character). Ignoring case folds the single-byte letters A-Z only, so a
// folded comparison never reaches into a multi-byte character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct TextRange {
  std::size_t start;
  std::size_t end;
  bool operator==(const TextRange&) const = default;
};

// Whether text[start, end) is exactly `pattern` under the case rule.
bool IsMatchAt(std::string_view text, std::size_t start, std::size_t end, std::string_view pattern, bool matchCase);

// The first match beginning at or after `from`.
std::optional<TextRange> FindForward(std::string_view text, std::string_view pattern, std::size_t from, bool matchCase);

// The last match beginning before `before`.
std::optional<TextRange> FindBackward(std::string_view text, std::string_view pattern, std::size_t before, bool matchCase);

// The next match for a search that starts from the selection [selStart, selEnd): downward, the
// first match beginning at the selection's start, or after it when the selection already is a
// match; upward, the last match beginning before the selection. No wrap-around.
std::optional<TextRange> FindFromSelection(std::string_view text, std::string_view pattern, std::size_t selStart,
                                           std::size_t selEnd, bool down, bool matchCase);

// The selected text up to the end of its first line: the initial text of the find dialog.
std::string FirstLineOf(std::string_view selection);

}  // namespace velmora

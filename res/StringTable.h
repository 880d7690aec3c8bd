// The string table: every text of the user interface and the profile names, by number.
//
// Texts are UTF-8 (what wx and the editor control hold); the table keeps them exactly as the
// resources quote them, half-width katakana half-width.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Windows' own headers make LoadString and FormatMessage macros of their wide functions; in a
// file that includes them (before this one, as system headers come first) the names here are
// the string table's.
#undef LoadString
#undef FormatMessage

namespace velmora::res {

// The string with the given id; empty when the table has none.
std::string_view LoadString(unsigned id);
bool HasString(unsigned id);

// A command string has two fields separated by a line feed: the status-bar prompt, then the
// tool tip. Either is empty when the string has no such field.
std::string_view CommandPrompt(unsigned command);
std::string_view CommandToolTip(unsigned command);

// A message text with every %1 replaced by `argument` (and %2 by `second`). Arguments are
// inserted as they are: a "%2" inside the first argument is not replaced again.
std::string FormatMessage(unsigned id, std::string_view argument);
std::string FormatMessage(unsigned id, std::string_view argument, std::string_view second);
// The same with up to nine arguments, %1 to %9.
std::string FormatMessage(unsigned id, std::initializer_list<std::string_view> arguments);

}  // namespace velmora::res

// The lines of the INI-style files the program reads: its profile (wxFileConfig's format) and the
// desktop's key files (desktop entries, mimeapps.list). Lines are split where they end and each
// is classified as the profile's reader takes it: blank, comment, group header or "key=value".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::ini {

// The lines of `text`, each without its end: "\n", "\r\n" or "\r".
std::vector<std::string_view> SplitLines(std::string_view text);

enum class LineKind {
  Blank,          // nothing but white space
  Comment,        // ";" or "#" first
  Group,          // "[name]": whatever follows the "]" does not count
  UnclosedGroup,  // a "[" without its "]"
  Entry,          // "key=value"
  NotAnEntry,     // anything else: no "=" outside an escape
};

struct Line {
  LineKind kind = LineKind::Blank;
  // A group's name, or an entry's key with the blanks before its "=" left out; a backslash in
  // either makes the next character plain and is taken out ("a\ b" is "a b").
  std::string name;
  // An entry's value: everything after the "=", as written.
  std::string_view value;
};

// White space at the start of the line is skipped as the profile's reader skips it: the
// characters that the C library's iswspace tells in the current locale. `line` is UTF-8; a
// byte that begins no character counts as no space.
Line ClassifyLine(std::string_view line);

}  // namespace velmora::ini

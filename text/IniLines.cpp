/*
 * Splits text into lines and classifies a line by its first character that is not white space.
 * ClassifyLine settles blank lines and comments itself and hands the rest to GroupLine or
 * EntryLine. Names are copies with their escapes removed, while lines and values are views into
 * the caller's text, which must outlive them.
 */
#include "text/IniLines.h"

#include <cwctype>

#include "text/Utf8.h"

namespace velmora::ini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Where the line's text begins, after its leading white space.
std::size_t TextStart(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    const utf8::Utf8Char c = utf8::ReadUtf8(line, pos);
    if (c.length == 0 || !std::iswspace(static_cast<std::wint_t>(c.cp))) break;
    pos += c.length;
  }
  return pos;
}

// The text with its backslash escapes taken out; a backslash at the very end goes.
std::string Unescape(std::string_view spelled) {
  std::string name;
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    if (spelled[i] == '\\' && ++i == spelled.size()) break;
    name += spelled[i];
  }
  return name;
}

Line GroupLine(std::string_view line, std::size_t open) {
  std::string name;
  for (std::size_t i = open + 1; i < line.size(); ++i) {
    // Escapes are handled before "]" is tested, so "[a\]b]" names the group "a]b".
    if (line[i] == '\\') {
      if (++i == line.size()) break;
    } else if (line[i] == ']') {
      return {LineKind::Group, std::move(name), {}};
    }
    name += line[i];
  }
  return {LineKind::UnclosedGroup, std::move(name), {}};
}

Line EntryLine(std::string_view line, std::size_t start) {
  std::size_t equals = start;
  while (equals < line.size() && line[equals] != '=') {
    // An escaped "=" does not end the key: "a\=b=c" has the key "a=b" and the value "c".
    if (line[equals] == '\\' && equals + 1 < line.size()) ++equals;
    ++equals;
  }
  if (equals >= line.size()) return {LineKind::NotAnEntry, {}, {}};
  std::size_t keyEnd = equals;
  while (keyEnd > start && IsBlank(line[keyEnd - 1])) --keyEnd;
  return {LineKind::Entry, Unescape(line.substr(start, keyEnd - start)), line.substr(equals + 1)};
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  // A line end at the very end adds no empty line: "a\n" gives one line, "a\n\n" two, and empty
  // text none.
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
  }
  return lines;
}

Line ClassifyLine(std::string_view line) {
  const std::size_t start = TextStart(line);
  // This must precede the tests below, which read line[start].
  if (start == line.size()) return {LineKind::Blank, {}, {}};
  if (line[start] == ';' || line[start] == '#') return {LineKind::Comment, {}, {}};
  if (line[start] == '[') return GroupLine(line, start);
  return EntryLine(line, start);
}

}  // namespace velmora::ini

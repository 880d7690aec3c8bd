/*
 * Checks how INI text is cut into lines and how a single line is read. Splitting takes LF, CR LF
 * and a lone CR as line ends; reading then works on one line without its end and gives a kind, a
 * name and a value.
 */
#include "text/IniLines.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace velmora::ini {
namespace {

TEST(IniLinesTest, LinesEndWithLineFeedCarriageReturnOrBoth) {
  EXPECT_EQ(SplitLines("a\nb\r\nc\rd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
  // A line end closes a line and does not open another: two line feeds after "a" give "a" and one
  // empty line, not a third.
  EXPECT_EQ(SplitLines("a\n\n"), (std::vector<std::string_view>{"a", ""}));
  EXPECT_EQ(SplitLines(""), std::vector<std::string_view>{});
}

struct LineCase {
  const char* line;
  LineKind kind;
  const char* name;
  const char* value;
};

TEST(IniLinesTest, EachLineIsReadAsTheProfilesReaderReadsIt) {
  // The profile's reader skips white space as the locale tells it: U+3000 is space in UTF-8.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  // In a name a backslash makes the next character plain, so "a\=b=c=d" splits at its second
  // equals sign. White space around a name is dropped, while the value keeps its own.
  const LineCase cases[] = {
      {"", LineKind::Blank, "", ""},
      {" \t\xE3\x80\x80", LineKind::Blank, "", ""},
      {"; a=b", LineKind::Comment, "", ""},
      {"  # a=b", LineKind::Comment, "", ""},
      {"[Font Setting]", LineKind::Group, "Font Setting", ""},
      {"[a\\]b] rest", LineKind::Group, "a]b", ""},
      {"[open", LineKind::UnclosedGroup, "open", ""},
      {"[ends\\", LineKind::UnclosedGroup, "ends", ""},
      {"LogFont\\ Height=12", LineKind::Entry, "LogFont Height", "12"},
      {"\xE3\x80\x80key \t= value ", LineKind::Entry, "key", " value "},
      {"a\\=b=c=d", LineKind::Entry, "a=b", "c=d"},
      {"Name[ja]=名前", LineKind::Entry, "Name[ja]", "名前"},
      {"=value", LineKind::Entry, "", "value"},
      {"no equals", LineKind::NotAnEntry, "", ""},
      {"escaped\\=", LineKind::NotAnEntry, "", ""},
  };
  for (const LineCase& c : cases) {
    const Line read = ClassifyLine(c.line);
    EXPECT_EQ(read.kind, c.kind) << c.line;
    EXPECT_EQ(read.name, c.name) << c.line;
    EXPECT_EQ(read.value, c.value) << c.line;
  }
}

}  // namespace
}  // namespace velmora::ini

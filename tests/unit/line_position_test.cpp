// Columns in characters, the line numbers the user types, and places in a page as the editor
// shows them.
#include "text/LinePosition.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "text/Cp932Codec.h"

using velmora::CountCharacters;
using velmora::ParseLineNumber;

namespace {

TEST(LinePosition, CountsCharactersNotBytes) {
  EXPECT_EQ(CountCharacters(""), 0u);
  EXPECT_EQ(CountCharacters("<p>\t"), 4u);
  EXPECT_EQ(CountCharacters("ｱｲｳ"), 3u);    // half-width katakana: three bytes each in UTF-8
  EXPECT_EQ(CountCharacters("日本語"), 3u);
  EXPECT_EQ(CountCharacters("\U0001F600a"), 2u);
  EXPECT_EQ(CountCharacters("\U000F8540"), 1u);  // a byte pair kept as a private code point
  EXPECT_EQ(CountCharacters(std::string("\0\0", 2)), 2u);
  EXPECT_EQ(CountCharacters("\xE6\x97"), 1u);  // a sequence cut short
  // Long runs, counted eight bytes at a time, with the rest byte by byte.
  std::string mixed;
  for (int i = 0; i < 100; ++i) mixed += "a\u00e9\u65e5\U0001F600";  // 1, 2, 3 and 4 bytes
  for (std::size_t cut = 0; cut <= 10; ++cut) EXPECT_EQ(CountCharacters(mixed.substr(cut * 10)), 400u - cut * 4) << cut;
}

TEST(LinePosition, ReadsTheLineNumberTheUserTyped) {
  struct Case {
    const char* typed;
    std::optional<long> line;
  };
  const Case cases[] = {
      {"17", 17},
      {" 17 ", 17},
      {"\uFF11\uFF17", 17},           // full-width digits, as an input method types them
      {"\u3000" "3\u3000", 3},        // ideographic spaces around
      {"007", 7},
      {"99999999999999999999999", std::numeric_limits<long>::max()},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"0", std::nullopt},
      {"-3", std::nullopt},
      {"+3", std::nullopt},
      {"1 7", std::nullopt},
      {"17a", std::nullopt},
      {"x", std::nullopt},
      {"1.5", std::nullopt},
      {"\xEF\xBC", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLineNumber(c.typed), c.line) << "'" << c.typed << "'";
}

// What the editor shows for the place `offset` of a page: the page decoded up to there, its
// lines ended by CR LF, CR or LF, the last one's characters counted.
velmora::LineColumn ShownInTheEditor(std::string_view page, std::size_t offset) {
  const std::string before = velmora::cp932::DecodeCp932(page.substr(0, offset));
  velmora::LineColumn place;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == '\r' && i + 1 < before.size() && before[i + 1] == '\n') continue;
    if (before[i] == '\r' || before[i] == '\n') {
      ++place.line;
      lineStart = i + 1;
    }
  }
  place.column = CountCharacters(std::string_view(before).substr(lineStart)) + 1;
  return place;
}

TEST(PageLineCounter, GivesTheEditorsLineAndColumnOfEveryCharacter) {
  const std::string pages[] = {
      "",
      "a\r\nb\rc\nd\r\r\n\n",
      "\x93\xfa\x96\x7b<br>\r\n\x83\x65\xb1\xb2",  // double-byte, then half-width katakana
      "\x87\x40\xf9\xb1x",                              // NEC row 13, an extended pictogram
      "a\x81\nb\x81\r\nc\x81",  // a lead byte before a line end, and one at the very end
      std::string("\0\x80\x85\x40\xfd\r", 6),        // NUL, bytes and a pair with no character
  };
  for (const std::string& page : pages) {
    velmora::PageLineCounter counter(page);
    // Every character start the codec sees (a CR LF is one line end), in order; then once more
    // from the start.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t offset = 0; offset <= page.size();) {
        const velmora::LineColumn got = counter.At(offset);
        const velmora::LineColumn shown = ShownInTheEditor(page, offset);
        EXPECT_EQ(got.line, shown.line) << "offset " << offset << " of page " << testing::PrintToString(page);
        EXPECT_EQ(got.column, shown.column) << "offset " << offset << " of page " << testing::PrintToString(page);
        if (offset == page.size()) break;
        const auto lead = static_cast<unsigned char>(page[offset]);
        const auto trail = offset + 1 < page.size() ? static_cast<unsigned char>(page[offset + 1]) : 0;
        const bool isLead = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc);
        const bool canTrail = trail >= 0x40 && trail <= 0xfc && trail != 0x7f;
        offset += (isLead && canTrail) || (lead == '\r' && trail == '\n') ? 2 : 1;
      }
    }
  }
}

}  // namespace


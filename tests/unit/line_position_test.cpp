// Columns in characters and the line numbers the user types.
#include "text/LinePosition.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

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

}  // namespace

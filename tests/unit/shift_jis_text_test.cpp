/*
 * Checks searching and replacing in Shift-JIS text, where the second byte of a double-byte
 * character can equal an ASCII letter or sign and must not be taken for one. A table of named
 * cases runs through one parameterised test. A random test then compares Find with a slow walk
 * that steps by CharLength, and the last tests cover ReplaceAll. Offsets are in bytes throughout.
 */
#include "text/ShiftJisText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using velmora::sjis::CharLength;
using velmora::sjis::Find;
using velmora::sjis::ReplaceAll;

namespace {

constexpr auto npos = std::string_view::npos;

// The views point at string literals, which outlive the tests. A search that finds nothing is
// expected to give npos.
struct FindCase {
  const char* name;
  std::string_view text;
  std::string_view pattern;
  std::size_t from;
  std::size_t expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsOnlyAtCharacterBoundaries) {
  const FindCase& c = GetParam();
  // In "\x83name name" the bytes 0 and 1 form one character, so the "name" at 1 does not count and
  // the answer is 6.
  EXPECT_EQ(Find(c.text, c.pattern, c.from), c.expected);
}

// "\x83\x6E" is katakana HA: its trail byte is the letter 'n'.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    testing::Values(
        FindCase{"plain", "abc name", "name", 0, 4},
        FindCase{"trail_byte_is_not_a_start", "\x83name", "name", 0, npos},
        FindCase{"match_after_a_swallowed_trail", "\x83name name", "name", 0, 6},
        FindCase{"lead_then_any_byte", "\x81<a<", "<", 0, 3},
        FindCase{"lead_byte_at_end_is_one_character", "ab\x82", "\x82", 0, 2},
        FindCase{"from_skips_earlier_matches", "a=b=c", "=", 2, 3},
        FindCase{"from_past_end", "abc", "a", 4, npos},
        FindCase{"empty_pattern_matches_at_from", "abc", "", 1, 1},
        FindCase{"half_width_katakana_is_single_byte", "\xB1n", "n", 0, 1},
        FindCase{"second_of_two_double_byte_chars", "\x82\xA0\x82\xA0", "\x82\xA0", 1 + 1, 2},
        // Texts longer than 16 bytes, searched a block at a time.
        FindCase{"across_a_block_edge", "0123456789abcdefghij<%=x", "<%=", 0, 20},
        FindCase{"first_and_last_byte_match_only", "<a=<b=<c=<d=<e=<f=<%=", "<%=", 0, 18},
        FindCase{"at_the_very_end", "................................%>", "%>", 0, 32},
        FindCase{"even_run_of_lead_bytes", "................\x82\x82\x82\x82<", "<", 0, 20},
        FindCase{"odd_run_of_lead_bytes", "................\x82\x82\x82<..<", "<", 0, 22}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// Against a plain walk over the characters, on random texts made of the bytes that matter:
// lead bytes (one of them also a possible trail byte), markup and filler.
TEST(FindTest, AgreesWithACharacterWalk) {
  // Adding the pattern's size to pos, rather than subtracting it from the text's, avoids an
  // unsigned wrap when the pattern is the longer one.
  auto referenceFind = [](std::string_view text, std::string_view pattern, std::size_t from) {
    for (std::size_t pos = from; pos + pattern.size() <= text.size(); pos += CharLength(text, pos))
      if (text.substr(pos, pattern.size()) == pattern) return pos;
    return npos;
  };
  constexpr std::string_view kBytes = "<%>=a \x81\x82\xE0";
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 random(12345);
  // The bound is included, hence size() - 1 when picking a byte. Texts get 0 to 80 bytes, patterns
  // 1 to 4.
  auto pick = [&](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound)(random); };
  for (int round = 0; round < 20000; ++round) {
    std::string text(pick(80), ' ');
    for (char& byte : text) byte = kBytes[pick(kBytes.size() - 1)];
    std::string pattern(1 + pick(3), ' ');
    for (char& byte : pattern) byte = kBytes[pick(kBytes.size() - 1)];
    std::size_t from = 0;
    // from advances by whole characters, since a start inside a double-byte character would make
    // its trail byte look like a character.
    for (std::size_t steps = pick(text.size()); steps > 0 && from < text.size(); --steps) from += CharLength(text, from);
    ASSERT_EQ(Find(text, pattern, from), referenceFind(text, pattern, from))
        << testing::PrintToString(text) << " " << testing::PrintToString(pattern) << " from " << from;
  }
}

TEST(ReplaceAllTest, ReplacesLeftToRightWithoutRescanning) {
  // The replacement contains the pattern, so scanning the output again would never finish.
  EXPECT_EQ(ReplaceAll("a&b&c", "&", "&amp;"), "a&amp;b&amp;c");
  // The two pairs are replaced separately, giving "aa"; a second pass would shrink that to "a".
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "a"), "aa");
  // An empty pattern leaves the text as it is, although Find reports a match for one.
  EXPECT_EQ(ReplaceAll("xyz", "", "Q"), "xyz");
}

TEST(ReplaceAllTest, LeavesTrailBytesAlone) {
  // 0x82 0x60 is full-width 'A'; its trail byte 0x60 is a backquote.
  EXPECT_EQ(ReplaceAll("\x82`|`", "`", "'"), "\x82`|'");
}

}  // namespace

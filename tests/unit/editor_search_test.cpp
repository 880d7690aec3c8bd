// Searching the editor's text: where a search starts and stops, case folding, and never half a
// character.
#include "text/EditorSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace velmora::test {
namespace {

using velmora::TextRange;

struct SearchCase {
  const char* name;
  std::string text;
  std::string pattern;
  std::size_t selStart, selEnd;
  bool down, matchCase;
  std::optional<TextRange> expected;
};

// Named in test output by its name, not by its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsFromTheSelection) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(FindFromSelection(c.text, c.pattern, c.selStart, c.selEnd, c.down, c.matchCase), c.expected);
}

// "ア" is E3 82 A2 and "ａ" (full-width) EF BD 81: neither folds, and no match starts inside one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTest,
    testing::Values(
        SearchCase{"DownFindsAMatchAtTheSelectionStart", "abcabc", "abc", 0, 0, true, false, TextRange{0, 3}},
        SearchCase{"DownSkipsTheSelectionWhenItIsAMatch", "abcabc", "abc", 0, 3, true, false, TextRange{3, 6}},
        SearchCase{"DownFindsOverlappingMatchesOneByOne", "aaa", "aa", 0, 2, true, true, TextRange{1, 3}},
        SearchCase{"DownDoesNotWrapAround", "abcabc", "abc", 3, 6, true, false, std::nullopt},
        SearchCase{"UpFindsTheLastMatchBeforeTheSelection", "abcabcabc", "abc", 6, 9, false, false, TextRange{3, 6}},
        SearchCase{"UpDoesNotWrapAround", "abcabc", "abc", 0, 3, false, false, std::nullopt},
        SearchCase{"CaseIgnoredForSingleByteLetters", "xABCx", "abc", 0, 0, true, false, TextRange{1, 4}},
        SearchCase{"MatchCaseTellsThemApart", "xABCxabc", "abc", 0, 0, true, true, TextRange{5, 8}},
        SearchCase{"FullWidthLettersNeverFold", "\xef\xbc\xa1", "\xef\xbd\x81", 0, 0, true, false, std::nullopt},
        SearchCase{"NoMatchInsideAMultiByteCharacter", "\xe3\x82\xa2\xe3\x82\xa2", "\xa2\xe3", 0, 0, true, true,
                   std::nullopt},
        SearchCase{"JapaneseMatch", "\xe3\x81\x82\xe3\x82\xa2\xe3\x81\x82", "\xe3\x82\xa2", 0, 0, true, false,
                   TextRange{3, 6}},
        SearchCase{"EmptyPatternFindsNothing", "abc", "", 0, 0, true, false, std::nullopt}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(SearchText, FirstLineOfTheSelection) {
  EXPECT_EQ(FirstLineOf("one\r\ntwo"), "one");
  EXPECT_EQ(FirstLineOf("one\rtwo"), "one");
  EXPECT_EQ(FirstLineOf("one"), "one");
}

}  // namespace
}  // namespace velmora::test

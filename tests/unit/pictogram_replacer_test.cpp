/*
 * Checks that decimal character references to pictograms in a page's bytes become image tags and
 * that other bytes pass through untouched. The expected code-to-picture map is spelled out here in
 * rows, apart from the stored table, so that each checks the other. Named cases hold both the
 * one-pass replacer and the code-by-code form to literal results; the sweeps then use the
 * code-by-code form as the yardstick for inputs too many to list. The last test examines the
 * picture files that the tags point to.
 */
#include "preview/PictogramReplacer.h"
#include "preview/PictogramTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/PictogramReferenceForm.h"


namespace velmora {
namespace {

std::string Ref(int code) { return "&#" + std::to_string(code) + ";"; }
// Compared byte for byte, so spacing and the unquoted attributes count. The path climbs one level
// because the preview file lies in tmp/, with img/ beside that folder.
std::string Tag(int picture) { return "<img width=14 src=../img/" + std::to_string(picture) + ".gif>"; }

// The pictogram rows as the handset tables give them: codes a..b carry pictures p, p+1, ...
struct Row {
  int first, last, picture;
};
// Pictures do not rise with the codes: 63888 carries 134, 63889 jumps to 136, and 135 belongs to
// 63920 at the very end. The rows together cover pictures 1 to 196 once each.
constexpr Row kRows[] = {
    {63647, 63740, 1},   {63808, 63817, 95},  {63824, 63827, 167}, {63829, 63831, 171}, {63835, 63857, 174},
    {63858, 63870, 105}, {63872, 63888, 118}, {63889, 63919, 136}, {63920, 63920, 135},
};

// Codes of the scanned range that have no picture.
bool HasNoPicture(int code) {
  // Knows the gaps between the rows but not the ends of the range: 63646 gives false here, so a
  // caller must check 63647 to 63920 itself.
  return (code >= 63741 && code <= 63807) || (code >= 63818 && code <= 63823) || code == 63828 ||
         (code >= 63832 && code <= 63834) || code == 63871;
}

TEST(EmojiImageMapTest, HoldsTheRowsAndOnlyThem) {
  // The map also holds 0 with picture 0, the same pair as an empty slot of the stored table;
  // without this entry the comparison of whole maps fails.
  std::map<std::int32_t, std::int32_t> expected{{0, 0}};
  for (const Row& row : kRows) {
    // The offset within the row is added to its first picture: 63919 gives 136 + 30 = 166.
    for (int code = row.first; code <= row.last; ++code) expected[code] = row.picture + code - row.first;
  }
  EXPECT_EQ(EmojiImageMap(), expected);
  // Equal addresses show that repeated calls hand out one map rather than building a new one.
  EXPECT_EQ(&EmojiImageMap(), &EmojiImageMap());
}

TEST(EmojiImageMapTest, StoredTableRunsInPictureOrderThenEmptySlots) {
  const auto& table = velmora::pictogram::kPictogramTable;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i < 196) {
      EXPECT_EQ(table[i].picture, static_cast<int>(i) + 1) << "slot " << i;
    } else {
      EXPECT_EQ(table[i].code, 0) << "slot " << i;
      EXPECT_EQ(table[i].picture, 0) << "slot " << i;
    }
  }
  // The highest code is not in the last filled slot: the table is in picture order, so slot 195
  // holds picture 196 with code 63857, while 63920 sits in slot 134.
  EXPECT_EQ(velmora::pictogram::kLastCode, 63920);
}

struct ReplaceCase {
  const char* name;
  std::string input;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes, some of which are Shift-JIS or NUL.
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceEmojiReferencesTest : public testing::TestWithParam<ReplaceCase> {};

// Running both forms against the literal result matters for the sweeps below: agreement between
// the two would prove little if both could be wrong in the same way.
TEST_P(ReplaceEmojiReferencesTest, OnePassAndCodeByCodeGiveTheExpectedBytes) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(ReplaceEmojiReferences(c.input), c.expected);
  EXPECT_EQ(test::ReplaceEmojiReferencesCodeByCode(c.input), c.expected);
}

ReplaceCase Unchanged(const char* name, std::string input) { return {name, input, input}; }

// The lead-byte cases fix how bytes pair up from the left. A lone 0x82 takes the following
// ampersand as its second byte, so the reference is lost; two of them form a pair and leave it
// whole; three leave one over, which takes the ampersand again. 0xB1 is a single-byte character
// and takes nothing.
std::vector<ReplaceCase> Cases() {
  std::vector<ReplaceCase> cases = {
      {"first_code", Ref(63647), Tag(1)},
      {"end_of_first_row", Ref(63740), Tag(94)},
      {"start_of_second_row", Ref(63808), Tag(95)},
      {"last_plain_before_the_swap", Ref(63888), Tag(134)},
      {"after_the_swap", Ref(63889), Tag(136)},
      {"end_of_the_swapped_row", Ref(63919), Tag(166)},
      {"last_code_has_picture_135", Ref(63920), Tag(135)},
      {"extended_rows", Ref(63824) + Ref(63831) + Ref(63857), Tag(167) + Tag(173) + Tag(196)},
      {"in_running_text", "<p>\x93\xFA\x96\x7B" + Ref(63647) + "</p>", "<p>\x93\xFA\x96\x7B" + Tag(1) + "</p>"},
      {"adjacent", Ref(63647) + Ref(63647) + Ref(63920), Tag(1) + Tag(1) + Tag(135)},
      {"empty", "", ""},
      Unchanged("no_reference", "<html>\x82\xA0</html>"),
      Unchanged("below_the_range", Ref(63646)),
      Unchanged("above_the_range", Ref(63921)),
      Unchanged("far_outside", Ref(0) + Ref(38) + Ref(99999) + Ref(6364) + Ref(636470)),
      Unchanged("hexadecimal", "&#xF89F;&#XF89F;&#xf89f;"),
      Unchanged("leading_zeros", "&#063647;&#0063920;"),
      Unchanged("no_semicolon", "&#63647 &#63647"),
      {"no_semicolon_then_a_reference", "&#63647" + Ref(63648), "&#63647" + Tag(2)},
      Unchanged("sign_or_space_in_the_number", "&#+63647;&#-63647;&# 63647;&#63 647;&#6364 7;"),
      Unchanged("escaped_by_the_expression_filter", "&amp;#63647;"),
      Unchanged("named_entity", "&nbsp;&amp;&lt;"),
      Unchanged("raw_pictogram_bytes", "\xF8\x9F\xF9\xB0\xF9\x91"),
      {"ampersands_before", "&&" + Ref(63647) + "&#&#" + Ref(63648), "&&" + Tag(1) + "&#&#" + Tag(2)},
      Unchanged("lead_byte_swallows_the_ampersand", "\x82" + Ref(63647)),
      {"two_lead_bytes_pair_up", "\x82\x82" + Ref(63647), "\x82\x82" + Tag(1)},
      Unchanged("three_lead_bytes", "\x82\x82\x82" + Ref(63647)),
      {"lead_byte_after_a_reference", Ref(63647) + "\x82" + Ref(63648), Tag(1) + "\x82" + Ref(63648)},
      {"lead_byte_at_the_end", Ref(63647) + "\x82", Tag(1) + "\x82"},
      {"pictogram_lead_byte_before", "\xF8" + Ref(63647) + "\xF8\x9F" + Ref(63647), "\xF8" + Ref(63647) + "\xF8\x9F" + Tag(1)},
      {"half_width_katakana_is_single_byte", "\xB1" + Ref(63647), "\xB1" + Tag(1)},
      Unchanged("truncated_at_the_end", "&#6364"),
      {"nul_bytes", std::string("\0", 1) + Ref(63647) + std::string("\0", 1), std::string("\0", 1) + Tag(1) + std::string("\0", 1)},
  };
  return cases;
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceEmojiReferencesTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(ReplaceEmojiReferencesSweep, EveryScannedCodeWithAPictureAndNoOther) {
  for (int code = 63600; code <= 64000; ++code) {
    const std::string text = "a" + Ref(code) + "b";
    // The range test has to stand beside HasNoPicture, which reports no gap for codes such as
    // 63600 or 64000.
    const bool pictured = code >= 63647 && code <= 63920 && !HasNoPicture(code);
    const std::string result = ReplaceEmojiReferences(text);
    EXPECT_EQ(result != text, pictured) << code;
    EXPECT_EQ(result, test::ReplaceEmojiReferencesCodeByCode(text)) << code;
  }
}

TEST(ReplaceEmojiReferencesSweep, ManyCopiesAreAllReplaced) {
  std::string text, expected;
  // Each round turns 10 bytes into 34, so the output outgrows the input from 200,000 to 680,000
  // bytes. Code 63700 is 53 past the first, hence picture 54.
  for (int i = 0; i < 20000; ++i) {
    text += Ref(63700) + "\x82\xA0";
    expected += Tag(54) + "\x82\xA0";
  }
  EXPECT_EQ(ReplaceEmojiReferences(text), expected);
}

// Texts built from pieces that sit near the edge of a reference: whole references of codes
// inside and around the range, their broken forms, lead bytes, raw pictogram bytes.
std::string GeneratedText(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "&", "#", ";", "&#", "&amp;", "&#x", "0", "6", "3", "9", " ", "<p>", "a",
      "\x82", "\x82\xA0", "\x81\x26", "\xF8", "\xF9", "\xF8\x9F", "\xF9\xB0", "\xB1", std::string("\0", 1),
  };
  // Of the ten kinds, three give a whole reference, one each a leading zero, a missing semicolon
  // and a cut reference, and the remaining four a loose piece.
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> code(63630, 63940);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  std::string text;
  // A length of 0 is possible and gives the empty text.
  for (int n = length(random); n > 0; --n) {
    const int k = kind(random);
    const std::string ref = Ref(code(random));
    if (k < 3) {
      text += ref;
    } else if (k == 3) {
      text += "&#0" + ref.substr(2);  // leading zero
    } else if (k == 4) {
      text += ref.substr(0, ref.size() - 1);  // no semicolon
    } else if (k == 5) {
      // Cuts to between 1 and 7 of the 8 bytes, so the result is neither empty nor a whole
      // reference.
      text += ref.substr(0, std::uniform_int_distribution<std::size_t>(1, ref.size() - 1)(random));
    } else {
      text += pieces[piece(random)];
    }
  }
  return text;
}

TEST(ReplaceEmojiReferencesSweep, OnePassEqualsCodeByCodeOnGeneratedTexts) {
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may draw differently in another.
  std::mt19937 random(20240607);
  int differing = 0;
  for (int i = 0; i < 10000; ++i) {
    const std::string text = GeneratedText(random);
    const std::string fast = ReplaceEmojiReferences(text);
    // The counter sits behind the comparison, so it rises on a difference alone. Five texts at
    // most are printed, yet the final check still reports the full count.
    if (fast != test::ReplaceEmojiReferencesCodeByCode(text) && ++differing <= 5) {
      ADD_FAILURE() << "differs on " << testing::PrintToString(text);
    }
  }
  EXPECT_EQ(differing, 0);
}

// The pictures beside the sources, as the build copies them beside the executable.
TEST(PictogramPictures, AreDistinctTransparentGifs) {
  // Two steps up from the test data folder. The macro must not end in a slash, or the first step
  // would merely strip it.
  const std::filesystem::path folder = std::filesystem::path(VELMORA_TEST_DATA_DIR).parent_path().parent_path() / "img";
  std::set<std::string> seen;
  for (int n = 1; n <= 196; ++n) {
    const std::filesystem::path path = folder / (std::to_string(n) + ".gif");
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The signature and screen descriptor take 13 bytes; stopping here keeps the reads at offsets
    // 6 to 9 inside the string.
    ASSERT_GT(bytes.size(), 13u) << path;
    EXPECT_TRUE(bytes.starts_with("GIF89a")) << path;
    EXPECT_EQ(bytes.back(), ';') << path << ": no GIF trailer";
    // GIF stores its sizes low byte first: 0E 00 reads as 14. The casts keep bytes from 0x80 up
    // from turning negative.
    const auto word = [&](std::size_t at) { return (static_cast<unsigned char>(bytes[at + 1]) << 8) | static_cast<unsigned char>(bytes[at]); };
    EXPECT_EQ(word(6), word(8)) << path << ": not square";
    EXPECT_GE(word(6), 14) << path;
    // A graphic control extension with its transparency flag set.
    const std::size_t control = bytes.find("\x21\xF9\x04");
    // The npos test must come first: npos + 3 wraps round to 2 and would test a letter of the
    // signature instead.
    EXPECT_TRUE(control != std::string::npos && (bytes[control + 3] & 1)) << path << ": no transparent colour";
    // Whole file contents are compared, so a picture copied under a second number fails here.
    EXPECT_TRUE(seen.insert(bytes).second) << path << " repeats an earlier picture";
  }
}

}  // namespace
}  // namespace velmora

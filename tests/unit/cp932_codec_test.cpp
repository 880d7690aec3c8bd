/*
 * Checks the code page 932 codec mainly through round trips: bytes are decoded to UTF-8, encoded
 * again and compared with the original. Decoding must lose nothing, so a code without a character
 * of its own becomes kPreservedBytesBase plus that code, which encoding turns back into the same
 * bytes. Hand-written tables pin single characters, exhaustive loops cover pairs and code points,
 * and PageBytes feeds seeded random strings to the identity and boundary tests. One test also
 * compares the codec with the system's converter.
 */
#include "text/Cp932Codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "text/ShiftJisText.h"
#include "tests/support/TestSystem.h"

using velmora::cp932::DecodeCp932;
using velmora::cp932::EncodeCp932;
using velmora::cp932::kPreservedBytesBase;

namespace {

// Written out here so that expected text does not come from the codec under test. U+2160 takes the
// three-byte branch: E0|02, 80|05 and 80|20 give E2 85 A0. Surrogates are not rejected, so a loop
// over code points has to skip them.
std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | cp >> 18);
    s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  // Unsigned, because plain char may be signed: 0x82 would then be negative and b >> 4 would index
  // before the table.
  for (unsigned char b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  std::vector<char32_t> expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << Hex(c.bytes); }

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

// Goes both ways. The bytes 61 81 must decode to 'a' and P + 0x81, and that text must encode to 61
// 81 again with nothing reported as unencodable.
TEST_P(DecodeTest, DecodesAndComesBack) {
  const DecodeCase& c = GetParam();
  std::string expected;
  for (char32_t cp : c.expected) expected += Utf8(cp);
  const std::string decoded = DecodeCp932(c.bytes);
  EXPECT_EQ(Hex(decoded), Hex(expected));
  const auto encoded = EncodeCp932(decoded);
  EXPECT_EQ(Hex(encoded.bytes), Hex(c.bytes));
  EXPECT_TRUE(encoded.unencodable.empty());
}

constexpr char32_t P = kPreservedBytesBase;

// Expected characters as Windows and glibc both give them, written down by hand.
INSTANTIATE_TEST_SUITE_P(
    Characters, DecodeTest,
    testing::Values(
        DecodeCase{"ascii_backslash_tilde", "A\\~", {'A', 0x5C, 0x7E}},
        DecodeCase{"nul_cr_lf", std::string_view("\0\r\n\r", 4), {0, '\r', '\n', '\r'}},
        DecodeCase{"half_width_katakana", "\xA1\xB1\xDF", {0xFF61, 0xFF71, 0xFF9F}},
        DecodeCase{"hiragana_kanji", "\x82\xA0\x88\x9F\xEA\xA4", {0x3042, 0x4E9C, 0x7199}},
        DecodeCase{"full_width_symbols", "\x81\x40\x81\x5F\x81\x60\x81\x61\x81\x7C",
                   {0x3000, 0xFF3C, 0xFF5E, 0x2225, 0xFF0D}},
        DecodeCase{"pound_cent_not", "\x81\x91\x81\x92\x81\xCA", {0xFFE0, 0xFFE1, 0xFFE2}},
        DecodeCase{"katakana_full_width_a", "\x83\x40\x82\x60", {0x30A1, 0xFF21}},
        DecodeCase{"nec_row_13", "\x87\x40\x87\x54\x87\x82\x87\x8A", {0x2460, 0x2160, 0x2116, 0x3231}},
        DecodeCase{"ibm_extensions", "\xFA\x40\xFA\x5C\xFC\x4B", {0x2170, 0x7E8A, 0x9ED1}},
        DecodeCase{"user_defined_area", "\xF0\x40\xF8\x9F\xF9\xFC", {0xE000, 0xE63E, 0xE757}},
        DecodeCase{"trail_byte_looks_like_ascii", "\x83\x6E\x81\x5C", {0x30CF, 0x2015}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Bytes with no character of their own, and the second and third codes of one character.
INSTANTIATE_TEST_SUITE_P(
    Preserved, DecodeTest,
    testing::Values(
        DecodeCase{"undecodable_single_bytes", "\x80\xA0\xFD\xFE\xFF",
                   {P + 0x80, P + 0xA0, P + 0xFD, P + 0xFE, P + 0xFF}},
        DecodeCase{"undefined_pair", "\x85\x40\xEB\x9F", {P + 0x8540, P + 0xEB9F}},
        DecodeCase{"lead_byte_at_end", "a\x81", {'a', P + 0x81}},
        DecodeCase{"lead_before_non_trail", "\x81\x7F\x82<\x88\r\n\x9F", std::vector<char32_t>{
                   P + 0x81, 0x7F, P + 0x82, '<', P + 0x88, '\r', '\n', P + 0x9F}},
        DecodeCase{"lead_before_nul", std::string_view("\xE0\0", 2), {P + 0xE0, 0}},
        DecodeCase{"undefined_pair_of_lead_bytes", "\x85\x85\x40", {P + 0x8585, '@'}},
        DecodeCase{"roman_one_ibm", "\x87\x54\xFA\x4A", {0x2160, P + 0xFA4A}},
        DecodeCase{"jis_before_nec", "\x81\xE0\x87\x90", {0x2252, P + 0x8790}},
        DecodeCase{"because_three_codes", "\x81\xE6\x87\x9A\xFA\x5B", {0x2235, P + 0x879A, P + 0xFA5B}},
        DecodeCase{"not_three_codes", "\x81\xCA\xEE\xF9\xFA\x54", {0xFFE2, P + 0xEEF9, P + 0xFA54}},
        DecodeCase{"ibm_before_nec_selected", "\xFA\x5C\xED\x40\xFA\x40\xEE\xEF",
                   {0x7E8A, P + 0xED40, 0x2170, P + 0xEEEF}},
        DecodeCase{"nec_before_ibm", "\x87\x8A\xFA\x58", {0x3231, P + 0xFA58}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Where one character has several codes, encoding must settle on one: U+FFE2 stands at 81 CA, EE
// F9 and FA 54 and is written as 81 CA. The other two come back only because decoding keeps them
// as preserved code points.
TEST(EncodeTest, TypedCharacterGetsTheCodeWindowsWrites) {
  const struct {
    char32_t cp;
    std::string_view bytes;
  } cases[] = {
      {0x2160, "\x87\x54"}, {0x2252, "\x81\xE0"}, {0xFFE2, "\x81\xCA"}, {0x2235, "\x81\xE6"},
      {0x7E8A, "\xFA\x5C"}, {0x2170, "\xFA\x40"}, {0x3231, "\x87\x8A"}, {0x2116, "\x87\x82"},
      {0xE63E, "\xF8\x9F"}, {0xFF61, "\xA1"},     {0x3042, "\x82\xA0"},
  };
  for (const auto& c : cases) {
    const auto result = EncodeCp932(Utf8(c.cp));
    EXPECT_EQ(Hex(result.bytes), Hex(c.bytes)) << std::hex << "U+" << static_cast<std::uint32_t>(c.cp);
    EXPECT_TRUE(result.unencodable.empty());
  }
}

// Offsets count bytes of the UTF-8 input, not characters or output bytes: 'a' is at 0, U+1F600
// takes 1 to 4, 'b' is at 5 and U+00E9 starts at 6.
TEST(EncodeTest, ReportsCharactersWithoutCodeAndWritesQuestionMark) {
  // The literal is split before "b" because b is a hex digit and would become part of the \x80
  // escape.
  const auto result = EncodeCp932("a\xF0\x9F\x98\x80" "b\xC3\xA9");  // a, U+1F600, b, U+00E9
  EXPECT_EQ(result.bytes, "a?b?");
  ASSERT_EQ(result.unencodable.size(), 2u);
  EXPECT_EQ(result.unencodable[0].utf8Offset, 1u);
  EXPECT_EQ(result.unencodable[0].codePoint, 0x1F600u);
  EXPECT_EQ(result.unencodable[1].utf8Offset, 6u);
  EXPECT_EQ(result.unencodable[1].codePoint, 0xE9u);
}

// A preserved code point may be encoded only if decoding can produce it, or the two directions
// would disagree. P + 0x8754 would write 87 54, which decodes to U+2160, and P + 0x817F would
// write 81 7F, which decodes to two characters because 7F is no trail byte.
TEST(EncodeTest, ReportsLookAlikesAndPreservedCodesDecodingNeverGives) {
  const char32_t cases[] = {
      0xA5, 0x203E, 0x301C, 0x2212,  // one-way look-alikes of 5C, 7E, 81 60, 81 7C
      P + 'A', P + 0x8754, P + 0x8140, P + 0x817F, P + 0xFFFF, 0x10FFFF, 0xFFFD,
  };
  for (char32_t cp : cases) {
    const auto result = EncodeCp932("x" + Utf8(cp));
    EXPECT_EQ(result.bytes, "x?") << std::hex << "U+" << static_cast<std::uint32_t>(cp);
    ASSERT_EQ(result.unencodable.size(), 1u);
    EXPECT_EQ(result.unencodable[0].utf8Offset, 1u);
    EXPECT_EQ(result.unencodable[0].codePoint, cp);
  }
}

// A bad sequence is reported once per byte, with U+FFFD as the code point: the surrogate ED A0 80
// gives offsets 0, 1 and 2. Encoding resumes at the next good byte, so in E3 81 followed by 'z'
// only the first two are lost.
TEST(EncodeTest, ReportsInvalidUtf8ByteByByte) {
  const struct {
    std::string_view utf8;
    std::vector<std::size_t> offsets;
  } cases[] = {
      {"\x80", {0}},                        // stray continuation byte
      {"a\xC0\xAF", {1, 2}},                // overlong '/'
      {"\xE3\x81", {0, 1}},                 // cut short at the end
      {"\xE3\x81z", {0, 1}},                // cut short before ASCII
      {"\xED\xA0\x80", {0, 1, 2}},          // surrogate
      {"\xF4\x90\x80\x80", {0, 1, 2, 3}},   // above U+10FFFF
      {"\xFF\xE3\x81\x82", {0}},            // then a good U+3042
  };
  for (const auto& c : cases) {
    const auto result = EncodeCp932(c.utf8);
    std::vector<std::size_t> offsets;
    for (const auto& u : result.unencodable) {
      offsets.push_back(u.utf8Offset);
      EXPECT_EQ(u.codePoint, 0xFFFDu);
    }
    EXPECT_EQ(offsets, c.offsets) << Hex(c.utf8);
    EXPECT_EQ(std::count(result.bytes.begin(), result.bytes.end(), '?'), std::ssize(c.offsets)) << Hex(c.utf8);
  }
  EXPECT_EQ(EncodeCp932("\xFF\xE3\x81\x82").bytes, "?\x82\xA0");
}

// Every character that encodes comes back as itself, so a typed character and a decoded one
// always agree.
TEST(EncodeTest, EveryEncodableCharacterDecodesToItself) {
  for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
    // Utf8 would turn a surrogate into three bytes that are not valid UTF-8.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string text = Utf8(cp);
    const auto result = EncodeCp932(text);
    if (!result.unencodable.empty()) continue;
    if (DecodeCp932(result.bytes) != text) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<std::uint32_t>(cp) << " -> " << Hex(result.bytes);
      return;
    }
  }
}

// The committed table against the system's own converter (iconv, or Windows' code page 932),
// every pair and single byte: a character the system gives either decodes so, or is a second
// code whose character encodes elsewhere.
TEST(DecodeTableTest, AgreesWithTheSystemsConverter) {
  // 'A' serves as a probe: nullopt for it means that there is no converter to compare with.
  if (!velmora::test::SystemCp932Character("A")) GTEST_SKIP() << "the system has no code page 932 here";
  int agreed = 0;
  for (int code = 0; code <= 0xFFFF; ++code) {
    std::string bytes;
    if (code >= 0x100) {
      if (!velmora::sjis::IsLeadByte(code >> 8) || !velmora::sjis::IsTrailByte(code & 0xFF)) continue;
      bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    } else {
      bytes = {static_cast<char>(code)};
    }
    // 0 stands for "no character" here and collides with the real NUL, which is why the check
    // below also asks for code != 0.
    char32_t expected = velmora::test::SystemCp932Character(bytes).value_or(0);
    // Windows gives 0x80, 0xA0 and 0xFD to 0xFF characters no other code has (U+0080, U+F8F0
    // to U+F8F3); like the bytes that iconv refuses, the codec keeps them as the bytes they are.
    if (code == 0x80 || code == 0xA0 || (code >= 0xFD && code <= 0xFF)) expected = 0;
    const std::string decoded = DecodeCp932(bytes);
    const char32_t preserved = P + code;
    if (expected == 0 && code != 0) {
      EXPECT_EQ(Hex(decoded), Hex(Utf8(preserved))) << Hex(bytes);
    } else if (decoded != Utf8(expected)) {
      // Second code of a character: for FA 4A the system gives U+2160 while the codec keeps P +
      // 0xFA4A. That is accepted only if U+2160 encodes to other bytes, here 87 54, and those
      // decode to U+2160 again.
      EXPECT_EQ(Hex(decoded), Hex(Utf8(preserved))) << Hex(bytes);
      const std::string other = EncodeCp932(Utf8(expected)).bytes;
      EXPECT_NE(other, bytes);
      EXPECT_EQ(DecodeCp932(other), Utf8(expected)) << Hex(bytes);
    } else {
      ++agreed;
    }
  }
  // Code page 932 has some 7,900 characters: a converter that knows it agrees on nearly all.
  EXPECT_GT(agreed, 7500);
}

// A small generator of page-like byte strings: the parts that are hard to bring back, mixed.
class PageBytes {
 public:
  explicit PageBytes(std::uint64_t seed) : m_rng(seed) {}

  std::string RandomBytes() {
    std::string s(Below(24), '\0');
    for (char& c : s) c = static_cast<char>(Below(256));
    return s;
  }

  // Joins 0 to 11 pieces without separators, so a stray lead byte can pair with the start of the
  // next piece.
  std::string Mix() {
    std::string s;
    for (int pieces = Below(12); pieces > 0; --pieces) AppendPiece(s);
    return s;
  }

 private:
  int Below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  unsigned char Lead() { return static_cast<unsigned char>(Below(2) ? Between(0x81, 0x9F) : Between(0xE0, 0xFC)); }
  unsigned char Trail() {
    // Draws one of 188 values and moves those from 0x7F up by one, which gives 40 to 7E and 80 to
    // FC: 0x7F becomes 0x80 and 0xFB becomes 0xFC.
    const int t = Between(0x40, 0xFB);
    return static_cast<unsigned char>(t >= 0x7F ? t + 1 : t);
  }
  void Pair(std::string& s, int lead, int trail) {
    s += static_cast<char>(lead);
    s += static_cast<char>(trail);
  }

  void AppendPiece(std::string& s) {
    static constexpr const char* kDuplicates[] = {"\x87\x54", "\xFA\x4A", "\x81\xCA", "\xEE\xF9", "\xFA\x54",
                                                  "\xED\x40", "\xFA\x5C", "\x87\x9A", "\xFA\x5B", "\x87\x90"};
    // An array rather than a string because the first entry is NUL. None of these bytes can
    // complete a pair.
    static constexpr const char kNonTrails[] = {'\0', '\r', '\n', '<', '>', '%', ' ', '\x7F', '\xFD', '\xFF'};
    switch (Below(12)) {
      case 0: Pair(s, 0x82, Between(0x9F, 0xF1)); break;            // hiragana
      case 1: Pair(s, Between(0x88, 0x9F), Trail()); break;         // kanji, some undefined
      case 2: Pair(s, Lead(), Trail()); break;                      // any pair
      case 3: {                                                     // pictogram bytes
        // Runs straight from F89F to F9FC, so values such as F8FD or F900 have a second byte that
        // is no trail byte. These broken pairs must survive as well.
        const int i = Below(0xF9FC - 0xF89F + 1) + 0xF89F;
        Pair(s, i >> 8, (i & 0xFF) == 0x7F ? 0x80 : i & 0xFF);
        break;
      }
      case 4: s += kDuplicates[Below(std::size(kDuplicates))]; break;
      case 5: Pair(s, Between(0x85, 0x86), Trail()); break;         // undefined rows
      case 6: s += static_cast<char>(Lead()); s += kNonTrails[Below(std::size(kNonTrails))]; break;
      case 7: s += "\r\n"; break;
      case 8: s += static_cast<char>("\r\n\0"[Below(3)]); break;
      case 9: s += static_cast<char>(Between(0xA1, 0xDF)); break;    // half-width katakana
      case 10: s += static_cast<char>("\x80\xA0\xFD\xFE\xFF"[Below(5)]); break;
      default: s += "<%= a %>"[Below(8)]; break;
    }
    if (Below(40) == 0) s += static_cast<char>(Lead());  // a lead byte that may end up last
  }

  std::mt19937_64 m_rng;
};

// Odd cases are mixed pieces, which make duplicates and cut pairs frequent; even ones are plain
// random bytes, which reach combinations not listed as pieces. The fixed seed lets a reported case
// be repeated in the same build.
TEST(IdentityTest, AMillionGeneratedByteStringsComeBack) {
  PageBytes gen(20240605);
  for (int i = 0; i < 1'000'000; ++i) {
    const std::string bytes = i % 2 ? gen.Mix() : gen.RandomBytes();
    const auto result = EncodeCp932(DecodeCp932(bytes));
    if (result.bytes != bytes || !result.unencodable.empty()) {
      ADD_FAILURE() << "case " << i << ": " << Hex(bytes) << " -> " << Hex(result.bytes) << ", "
                    << result.unencodable.size() << " unencodable";
      return;
    }
  }
}

// Each pair is checked alone, then they are joined into one string of 131,072 bytes, where
// neighbours matter: in 00 81 the 81 comes last, but in the long string the 00 of the next pair
// follows it.
TEST(IdentityTest, EveryPairAndLongPageComeBack) {
  std::string all;
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
      ASSERT_EQ(Hex(EncodeCp932(DecodeCp932(bytes)).bytes), Hex(bytes));
      all += bytes;
    }
  }
  const auto result = EncodeCp932(DecodeCp932(all));
  EXPECT_TRUE(result.bytes == all);
  EXPECT_TRUE(result.unencodable.empty());
}

// The reference walks from offset 0 by CharLength and marks each start; IsCharBoundary must agree
// for a position asked about on its own. The byte at a position does not settle it, since 85 can
// be a lead or a trail byte.
TEST(CharBoundaryTest, AgreesWithWalkingFromTheStart) {
  PageBytes gen(7);
  for (int i = 0; i < 20'000; ++i) {
    const std::string text = i % 2 ? gen.Mix() : gen.RandomBytes();
    std::vector<bool> boundary(text.size() + 1, false);
    for (std::size_t pos = 0; pos < text.size(); pos += velmora::sjis::CharLength(text, pos)) boundary[pos] = true;
    boundary[text.size()] = true;
    // Goes one past the end: the end itself counts as a boundary, a position beyond it does not.
    for (std::size_t pos = 0; pos <= text.size() + 1; ++pos) {
      const bool expected = pos <= text.size() && boundary[pos];
      ASSERT_EQ(velmora::sjis::IsCharBoundary(text, pos), expected) << Hex(text) << " at " << pos;
    }
  }
}

}  // namespace

/*
 * Checks that an EditorFont written into a LOGFONT reads back equal, with its face name held there
 * as code page 932 bytes, and that an overlong name is cut between characters.
 */
#include "settings/EditorFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace velmora {
namespace {

TEST(EditorFontTest, ADescriptionTakesTheFontAndKeepsWhatTheFontDoesNotCarry) {
  LOGFONT lf{};
  lf.lfWidth = 7;
  lf.lfEscapement = 900;
  lf.lfOutPrecision = 2;
  lf.lfClipPrecision = 16;
  lf.lfQuality = 5;
  lf.lfPitchAndFamily = 49;
  const EditorFont font{"ＭＳ Ｐゴシック", -16, 700, true, true, false, 128};
  DescribeFont(font, lf);
  EXPECT_STREQ(lf.lfFaceName, "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");
  // Reading the record back covers the font's values that have no check of their own here.
  EXPECT_EQ(EditorFontOf(lf), font);
  EXPECT_EQ(lf.lfWidth, 7);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOutPrecision, 2);
  EXPECT_EQ(lf.lfClipPrecision, 16);
  EXPECT_EQ(lf.lfQuality, 5);
  EXPECT_EQ(lf.lfPitchAndFamily, 49);
}

TEST(EditorFontTest, AFaceTooLongForTheRecordEndsOnAWholeCharacter) {
  LOGFONT lf{};
  // Sixteen double-byte characters are 32 bytes: the field holds 31 and a zero, so 15 fit.
  const std::string face = "あいうえおかきくけこさしすせそた";
  SetFaceName(lf, face);
  // Filling all 31 bytes would leave half of the sixteenth character, hence 30.
  EXPECT_EQ(std::strlen(lf.lfFaceName), 30u);
  EXPECT_EQ(FaceNameOf(lf), "あいうえおかきくけこさしすせそ");
}

}  // namespace
}  // namespace velmora

// The palette's search over the pictogram names, and the texts a chosen pictogram inserts.
#include "preview/PictogramSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Cp932Codec.h"
#include "preview/PictogramReplacer.h"
#include "preview/PictogramTable.h"
#include "res/PictogramNames.h"

namespace velmora::pictogram {
namespace {

std::vector<int> Pictures(std::string_view query) {
  std::vector<int> pictures;
  for (int index : FindPictograms(query)) pictures.push_back(res::kPictogramNames[index].picture);
  return pictures;
}

TEST(PictogramNamesTest, OneEntryPerPictureWithTheTablesCodeAndAName) {
  for (std::size_t i = 0; i < res::kPictogramNames.size(); ++i) {
    const res::PictogramName& entry = res::kPictogramNames[i];
    EXPECT_EQ(entry.picture, static_cast<int>(i) + 1);
    // The basic pictures as the preview's table gives them; the extended ones after, in code order.
    if (i < 196) EXPECT_EQ(EmojiImageMap().at(entry.code), entry.picture) << entry.picture;
    else EXPECT_EQ(entry.code, 0xF9B1 + static_cast<int>(i - 196)) << entry.picture;
    EXPECT_NE(std::string(entry.name), "") << entry.picture;
  }
  EXPECT_EQ(std::string(res::kPictogramNames[0].name), "太陽");
  // Codes that name no pictogram keep their code as the name.
  EXPECT_EQ(std::string(res::kPictogramNames[169].name), "F953");
}

TEST(PictogramSearchTest, FindsByNameWordNumberAndCode) {
  struct Case {
    const char* query;
    std::vector<int> pictures;
  };
  const Case cases[] = {
      {"太陽", {1}},
      {"晴れ", {1}},                    // a search word of the annotation
      {"19", {19, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199}},
      {"１９６", {196}},                  // full-width digits
      {"63647", {1}},
      {"&#63647;", {1}},
      {"&#63648", {2}},
      {"F89F", {1}},
      {"f8a0", {2}},
      {"  太陽  ", {1}},
      {"雨　傘", {3, 8}},               // every word, apart by an ideographic space
      {"ｉモード", {108, 109}},           // full-width letters as ASCII
      {"free", {114}},
      {"FREE", {114}},
      {"そんな名前はない", {}},
      {"iアプリ", {197, 198}},           // the extended pictograms
      {"F9FC", {272}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pictures(c.query), c.pictures) << c.query;
  EXPECT_EQ(Pictures("").size(), 272u);
  EXPECT_EQ(Pictures(" ").size(), 272u);
}

TEST(PictogramSearchTest, InsertedTextsAreTheReferenceAndTheRawPair) {
  EXPECT_EQ(PictogramReference(0xF89F), "&#63647;");
  EXPECT_EQ(cp932::EncodeCp932(PictogramRawText(0xF89F)).bytes, "\xF8\x9F");
  EXPECT_EQ(PictogramRawText(0xF89F), "\xEE\x98\xBE");  // U+E63E
  EXPECT_EQ(ReplaceEmojiReferences(PictogramReference(0xF9B0)), FormatPictogramTag(135));
}

}  // namespace
}  // namespace velmora::pictogram

// The one lookup of every pictogram: the basic ones as the preview's table numbers them, the
// extended ones after them in code order, each with its picture beside the executable.
#include "preview/PictogramCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "preview/PictogramTable.h"

namespace velmora::pictogram {
namespace {

TEST(PictogramCatalog, NumbersTheBasicOnesAsThePreviewAndTheExtendedOnesAfterThem) {
  ASSERT_EQ(AllPictograms().size(), static_cast<std::size_t>(kPictogramCount));
  int extended = 0;
  for (const res::PictogramName& pictogram : AllPictograms()) {
    EXPECT_EQ(&pictogram, &AllPictograms()[pictogram.picture - 1]);
    EXPECT_EQ(FindPictogram(pictogram.code), &pictogram);
    if (IsExtendedPictogram(pictogram)) {
      ++extended;
      EXPECT_TRUE(IsExtendedPictogramCode(pictogram.code));
      EXPECT_EQ(pictogram.picture, kBasicPictogramCount + 1 + (pictogram.code - kFirstExtendedCode));
      EXPECT_EQ(EmojiImageMap().count(pictogram.code), 0u) << "the preview never draws an extended reference";
    } else {
      EXPECT_EQ(EmojiImageMap().at(pictogram.code), pictogram.picture);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(VELMORA_BINARY_DIR) + "/" + PictureFile(pictogram.picture)))
        << PictureFile(pictogram.picture);
  }
  EXPECT_EQ(extended, 76);
  EXPECT_EQ(FindPictogram(0xF9B1)->picture, 197);
  EXPECT_EQ(FindPictogram(0xF9FC)->picture, 272);
  EXPECT_EQ(PictureFile(197), "img/197.gif");
}

TEST(PictogramCatalog, KnowsNoPictogramForOtherCodes) {
  for (int code : {0, 0xF89E, 0xF8FD, 0xF93F, 0xF94A, 0xF97F, 0xF9FD, 0xFA40}) EXPECT_EQ(FindPictogram(code), nullptr) << code;
}

}  // namespace
}  // namespace velmora::pictogram

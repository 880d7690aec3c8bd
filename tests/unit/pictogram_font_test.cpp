// The committed pictogram font, as fontconfig reads it: a colour face with a glyph for every
// code point that the codec gives a pictogram, basic or extended.
#include "preview/PictogramFont.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "text/Cp932Codec.h"
#include "preview/PictogramCatalog.h"

namespace velmora {
namespace {

std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

// fc-query's charset: "e63e-e6a5 e6ac ..." as ranges.
std::vector<std::pair<char32_t, char32_t>> ParseCharset(const std::string& text) {
  std::vector<std::pair<char32_t, char32_t>> ranges;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const std::size_t dash = word.find('-');
    const char32_t first = std::stoul(word.substr(0, dash), nullptr, 16);
    const char32_t last = dash == std::string::npos ? first : std::stoul(word.substr(dash + 1), nullptr, 16);
    ranges.emplace_back(first, last);
  }
  return ranges;
}

char32_t SingleCodePoint(const std::string& utf8) {
  // Three-byte UTF-8 only: the user-defined area lies in U+E000-U+E757.
  if (utf8.size() != 3) return 0;
  return (static_cast<char32_t>(utf8[0] & 0x0F) << 12) | (static_cast<char32_t>(utf8[1] & 0x3F) << 6) |
         static_cast<char32_t>(utf8[2] & 0x3F);
}

TEST(PictogramFontTest, FontconfigSeesAColourFaceWithEveryPictogram) {
  const std::string font = std::string(VELMORA_BINARY_DIR) + "/" + pictogram::kFontFile;
  const std::string facts = Output("fc-query --format '%{family}|%{color}|%{scalable}|%{charset}' '" + font + "'");
  ASSERT_FALSE(facts.empty()) << "fc-query read nothing from " << font;
  std::istringstream fields(facts);
  std::string family, color, scalable, charset;
  std::getline(fields, family, '|');
  std::getline(fields, color, '|');
  std::getline(fields, scalable, '|');
  std::getline(fields, charset);
  EXPECT_EQ(family, pictogram::kFontFamily);
  EXPECT_EQ(color, "True");
  // Not scalable would be a bitmap font that the systems' "no bitmaps" rule rejects.
  EXPECT_EQ(scalable, "True");

  const auto ranges = ParseCharset(charset);
  auto covered = [&](char32_t c) {
    for (const auto& [first, last] : ranges)
      if (first <= c && c <= last) return true;
    return false;
  };
  std::size_t glyphs = 0;
  for (const auto& [first, last] : ranges) glyphs += last - first + 1;
  EXPECT_EQ(glyphs, static_cast<std::size_t>(pictogram::kPictogramCount));

  for (const res::PictogramName& entry : pictogram::AllPictograms()) {
    const std::string bytes{static_cast<char>(entry.code >> 8), static_cast<char>(entry.code & 0xFF)};
    const char32_t c = SingleCodePoint(cp932::DecodeCp932(bytes));
    EXPECT_TRUE(covered(c)) << "picture " << entry.picture << " (code " << entry.code << ", U+" << std::hex
                            << static_cast<unsigned>(c) << ") has no glyph";
  }
}

}  // namespace
}  // namespace velmora

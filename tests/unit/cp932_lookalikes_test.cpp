// Characters from elsewhere that code page 932 holds under a code point of its own.
#include "text/Cp932Lookalikes.h"

#include <gtest/gtest.h>

#include <string>

#include "text/Cp932Codec.h"

using velmora::cp932::EncodeCp932;
using velmora::cp932::HasJisLookalikes;
using velmora::cp932::MapJisLookalikes;

namespace {

struct LookalikeCase {
  const char* name;
  const char* arrives;    // UTF-8 as pasted or typed
  const char* saved;    // the bytes the page gets
};

TEST(Cp932Lookalikes, EachArrivesAsTheCharacterThatCodePage932Writes) {
  const LookalikeCase cases[] = {
      {"wave dash", "\u301C", "\x81\x60"},
      {"minus sign", "\u2212", "\x81\x7C"},
      {"double vertical line", "\u2016", "\x81\x61"},
      {"cent sign", "\u00A2", "\x81\x91"},
      {"pound sign", "\u00A3", "\x81\x92"},
      {"not sign", "\u00AC", "\x81\xCA"},
      {"em dash", "\u2014", "\x81\x5C"},
  };
  for (const LookalikeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(HasJisLookalikes(c.arrives));
    ASSERT_FALSE(EncodeCp932(c.arrives).unencodable.empty()) << "code page 932 holds it already";
    const auto encoded = EncodeCp932(MapJisLookalikes(c.arrives));
    EXPECT_TRUE(encoded.unencodable.empty());
    EXPECT_EQ(encoded.bytes, c.saved);
  }
}

TEST(Cp932Lookalikes, EverythingElseStaysByteForByte) {
  const std::string untouched[] = {
      "",
      "plain ascii <%= x %>",
      "\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2\u2015",  // code page 932's own characters already
      "\u3030 \u00A5 \u203E \u2013 \u00A1 \u2015",   // near neighbours
      "\U0001F600 \uE63E",                              // an emoji, a pictogram
      std::string("\xE3\x80", 2) + "\xC2" + "\x9C\x80",  // cut and broken sequences
      std::string("nul\0byte", 8),
  };
  for (const std::string& text : untouched) {
    EXPECT_FALSE(HasJisLookalikes(text)) << text;
    EXPECT_EQ(MapJisLookalikes(text), text);
  }
}

TEST(Cp932Lookalikes, MapsEveryOccurrenceAmongOtherText) {
  EXPECT_EQ(MapJisLookalikes("a\u301C\u301Cb\u2212\U0001F600\u00A2\u2014"),
            "a\uFF5E\uFF5Eb\uFF0D\U0001F600\uFFE0\u2015");
  // A look-alike after a broken sequence is still found.
  EXPECT_EQ(MapJisLookalikes("\xE3\x80\u301C"), "\xE3\x80\uFF5E");
}

}  // namespace

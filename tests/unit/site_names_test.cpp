#include "site/SiteNames.h"

#include <gtest/gtest.h>

#include "text/Cp932ToUnicode.h"

namespace {

using velmora::site::FileNameAsUtf8;
using velmora::site::SiteNaming;

TEST(SiteNamesTest, AFileNameIsReadAsUtf8ThenAsShiftJis) {
  for (const SiteNaming naming : {SiteNaming::Utf8, SiteNaming::ShiftJis}) {
    EXPECT_EQ(FileNameAsUtf8("menu.jsp", naming), "menu.jsp");
    EXPECT_EQ(FileNameAsUtf8("漢字.jsp", naming), "漢字.jsp");
    EXPECT_EQ(FileNameAsUtf8("\x8a\xbf\x8e\x9a.jsp", naming), "漢字.jsp");  // the same name in Shift-JIS
    EXPECT_EQ(FileNameAsUtf8("\xb1\xb2.gif", naming), "ｱｲ.gif");             // half-width katakana
    EXPECT_EQ(FileNameAsUtf8("\xff\xfe.jsp", naming), std::nullopt);         // neither
    EXPECT_EQ(FileNameAsUtf8("\x85\x40.jsp", naming), std::nullopt);         // a pair with no character
    EXPECT_EQ(FileNameAsUtf8("a\xc2\xa0.gif", naming), "a\u00a0.gif");        // UTF-8 alone reads it
  }
  // "ﾃｽ" in Shift-JIS is "ý" in UTF-8: read as Shift-JIS where the site's other names are, which
  // a site copied from Windows has (its page and every link to it once went by "ý").
  EXPECT_EQ(FileNameAsUtf8("\xc3\xbd.jsp", SiteNaming::Utf8), "ý.jsp");
  EXPECT_EQ(FileNameAsUtf8("\xc3\xbd.jsp", SiteNaming::ShiftJis), "ﾃｽ.jsp");
  EXPECT_TRUE(velmora::site::IsNamingAmbiguous("\xc3\xbd.jsp"));
  EXPECT_FALSE(velmora::site::IsNamingAmbiguous("漢字.jsp"));
  EXPECT_TRUE(velmora::site::IsShiftJisOnlyName("\x8a\xbf\x8e\x9a.jsp"));
  EXPECT_FALSE(velmora::site::IsShiftJisOnlyName("\xc3\xbd.jsp"));
}

TEST(SiteNamesTest, PagesTheirExportsAndEntryPages) {
  EXPECT_TRUE(velmora::site::IsJspPageName("a/Menu.JSP"));
  EXPECT_FALSE(velmora::site::IsJspPageName("a.jspf"));
  EXPECT_FALSE(velmora::site::IsJspPageName("a.jsp/b.gif"));
  EXPECT_EQ(velmora::site::ExportedPageName("a/Menu.JSP"), "a/Menu.html");
  EXPECT_TRUE(velmora::site::IsEntryPageName("sub/INDEX.jsp"));
  EXPECT_TRUE(velmora::site::IsEntryPageName("default.jsp"));
  EXPECT_FALSE(velmora::site::IsEntryPageName("myindex.jsp"));
}

TEST(Cp932ToUnicodeTest, EveryCodeIsItsCharacterAndEveryGapOneReplacementCharacter) {
  // 87 54 and its IBM duplicate FA 4A are both U+2160; ED 40 (NEC-selected IBM) is U+7E8A.
  const auto text = velmora::cp932::Cp932ToUnicode("\x87\x54\xfa\x4a\xed\x40\xf8\x9f");
  EXPECT_EQ(text.utf8, "\u2160\u2160\u7e8a\ue63e");
  EXPECT_EQ(text.undecodable, 0u);
  // A pair with no character takes both bytes, but an ASCII second byte stays itself, as the
  // preview's browser shows it (85 40 once lost its "@"); a lead byte before a byte that cannot
  // trail, or at the end, stands alone; 80, A0 and FD-FF have none.
  const auto broken = velmora::cp932::Cp932ToUnicode("\x85\x40<\x85\x9f\x81\n\x80\xa0\xfd\x82");
  EXPECT_EQ(broken.utf8, "\ufffd@<\ufffd\ufffd\n\ufffd\ufffd\ufffd\ufffd");
  EXPECT_EQ(broken.undecodable, 7u);
}

}  // namespace

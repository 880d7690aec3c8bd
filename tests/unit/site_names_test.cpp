#include "site/SiteNames.h"

#include <gtest/gtest.h>

#include "text/Cp932ToUnicode.h"

namespace {

using velmora::site::FileNameAsUtf8;

TEST(SiteNamesTest, AFileNameIsReadAsUtf8ThenAsShiftJis) {
  EXPECT_EQ(FileNameAsUtf8("menu.jsp"), "menu.jsp");
  EXPECT_EQ(FileNameAsUtf8("漢字.jsp"), "漢字.jsp");
  EXPECT_EQ(FileNameAsUtf8("\x8a\xbf\x8e\x9a.jsp"), "漢字.jsp");  // the same name in Shift-JIS
  EXPECT_EQ(FileNameAsUtf8("\xb1\xb2.gif"), "ｱｲ.gif");             // half-width katakana
  EXPECT_EQ(FileNameAsUtf8("\xff\xfe.jsp"), std::nullopt);         // neither
  EXPECT_EQ(FileNameAsUtf8("\x85\x40.jsp"), std::nullopt);         // a pair with no character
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
  // A pair with no character takes both bytes; a lead byte before a byte that cannot trail, or
  // at the end, stands alone; 80, A0 and FD-FF have none.
  const auto broken = velmora::cp932::Cp932ToUnicode("\x85\x40<\x81\n\x80\xa0\xfd\x82");
  EXPECT_EQ(broken.utf8, "\ufffd<\ufffd\n\ufffd\ufffd\ufffd\ufffd");
  EXPECT_EQ(broken.undecodable, 6u);
}

}  // namespace

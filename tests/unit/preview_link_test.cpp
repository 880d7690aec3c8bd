// Links followed in the preview, taken from the preview directory back to the page's folder, or,
// for the page's absolute addresses, to the files they name.
#include <gtest/gtest.h>

#include "platform/NativePath.h"
#include "preview/PreviewLink.h"
#include "tests/support/TestFiles.h"

#include <string_view>

namespace velmora {
namespace {

using Kind = PreviewLinkTarget::Kind;

struct LinkCase {
  const char* url;
  const char* pageDirectory;
  Kind kind;
  const char* path;
  const char* fragment;
  std::string_view previewText = "";
  const char* inPageEncoding = "";
};

// The preview file lies in /opt/velmora/tmp; the page in /home/u/site/shop.
const LinkCase kCases[] = {
    {"file:///opt/velmora/tmp/menu.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/menu.jsp", ""},
    {"file:///opt/velmora/tmp/menu.jsp?id=3&x=%41", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/menu.jsp", ""},
    {"file:///opt/velmora/tmp/menu.jsp#top", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/menu.jsp", "top"},
    {"file:///opt/velmora/tmp/menu.jsp?q=a#p%20q", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/menu.jsp", "p%20q"},
    // "../top.jsp" and "sub/a.jsp" of the page, as resolved against tmp/.
    {"file:///opt/velmora/top.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/top.jsp", ""},
    {"file:///opt/velmora/tmp/sub/a.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/sub/a.jsp", ""},
    {"file://localhost/opt/velmora/tmp/menu.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/menu.jsp", ""},
    // Names in UTF-8, %-encoded by the page; a "%" that encodes nothing stays.
    {"file:///opt/velmora/tmp/%E3%83%A1%E3%83%8B%E3%83%A5%E3%83%BC.jsp", "/home/u/site/shop", Kind::Page,
     "/home/u/site/shop/\xE3\x83\xA1\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC.jsp", "", "",
     "/home/u/site/shop/\x83\x81\x83j\x83\x85\x81[.jsp"},
    {"file:///opt/velmora/tmp/100%.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/100%.jsp", ""},
    {"file:///opt/velmora/tmp/a%2", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/a%2", ""},
    // A page never saved has no folder for its links; another machine's file is not ours.
    {"file:///opt/velmora/tmp/menu.jsp", "", Kind::Nowhere, "", ""},
    {"file://server/share/menu.jsp", "/home/u/site/shop", Kind::Nowhere, "", ""},
    // Elsewhere: the browser's; within the page: nothing.
    {"http://127.0.0.1:8080/", "/home/u/site/shop", Kind::Elsewhere, "", ""},
    {"HTTPS://example.jp/a?b#c", "/home/u/site/shop", Kind::Elsewhere, "", ""},
    {"mailto:info@example.jp", "/home/u/site/shop", Kind::Elsewhere, "", ""},
    {"tel:0120-000-000", "/home/u/site/shop", Kind::Elsewhere, "", ""},
    {"javascript:void(0)", "/home/u/site/shop", Kind::Nowhere, "", ""},
    {"data:text/html,x", "/home/u/site/shop", Kind::Nowhere, "", ""},
    {"about:blank", "/home/u/site/shop", Kind::Nowhere, "", ""},
    {"menu.jsp", "/home/u/site/shop", Kind::Nowhere, "", ""},
    // Found: an absolute address of the page was re-rooted onto its folder too, and opened
    // another file of that name. The page's absolute addresses are the files they name, on a
    // page never saved too; one inside the preview directory and a relative link that climbs out
    // of it are taken back to the page's folder.
    {"file:///srv/site/real.jsp#a", "/home/u/a/b", Kind::Page, "/srv/site/real.jsp", "a",
     "<a href=\"file:///srv/site/real.jsp#a\">"},
    {"file:///srv/site/real.jsp", "", Kind::Page, "/srv/site/real.jsp", "", "<A HREF = /srv/site/real.jsp>"},
    {"file:///srv/site/real.jsp", "/home/u/a/b", Kind::Page, "/srv/site/real.jsp", "",
     "<area\nhref='FILE://localhost/srv/site/./real.jsp?x=1'>"},
    {"file:///srv/site/real.jsp", "/home/u/a/b", Kind::Page, "/home/srv/site/real.jsp", "",
     "<a href=\"../../../../srv/site/real.jsp\"><a href=\"//host/srv/site/real.jsp\"><a xhref=/srv/site/real.jsp>"},
    {"file:///opt/velmora/tmp/menu.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/menu.jsp", "",
     "<a href=\"file:///opt/velmora/tmp/menu.jsp\">"},
    // Found: "../notes.txt%00.jsp" opened notes.txt, cut at the NUL where it was opened and taken
    // as a page for the ".jsp" after it. No control character reaches a path.
    {"file:///opt/velmora/tmp/../notes.txt%00.jsp", "/home/u/site/shop", Kind::Nowhere, "", ""},
    {"file:///opt/velmora/tmp/a%0Ab.jsp", "/home/u/site/shop", Kind::Nowhere, "", ""},
    {"file:///opt/velmora/tmp/a%1fb.jsp", "/home/u/site/shop", Kind::Nowhere, "", ""},
    {"file:///opt/velmora/tmp/a%7Fb.jsp", "/home/u/site/shop", Kind::Nowhere, "", ""},
    {"file:///srv/a%00.jsp", "/home/u/site/shop", Kind::Nowhere, "", "", "<a href=\"file:///srv/a%00.jsp\">"},
    // Found: a page named in Shift-JIS, "%83e%83X%83g.jsp", did not open: its bytes were taken as
    // UTF-8. The bytes are the name; the page's encoding gives the name to try next.
    {"file:///opt/velmora/tmp/%83e%83X%83g.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/\x83" "e\x83X\x83g.jsp",
     "", "", "/home/u/site/shop/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.jsp"},
    {"file:///opt/velmora/tmp/%E3%83%86%E3%82%B9%E3%83%88.jsp", "/home/u/site/shop", Kind::Page,
     "/home/u/site/shop/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.jsp", "", "", "/home/u/site/shop/\x83" "e\x83X\x83g.jsp"},
    {"file:///srv/%E3%83%86%E3%82%B9%E3%83%88.jsp", "/home/u/site/shop", Kind::Page,
     "/srv/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.jsp", "", "<a href=\"file:///srv/\x83" "e\x83X\x83g.jsp\">",
     "/srv/\x83" "e\x83X\x83g.jsp"},
    // Bytes that are neither UTF-8 nor Shift-JIS, and characters Shift-JIS cannot hold: no other name.
    {"file:///opt/velmora/tmp/%85%40.jsp", "/home/u/site/shop", Kind::Page, "/home/u/site/shop/\x85\x40.jsp", ""},
    {"file:///opt/velmora/tmp/%F0%9F%98%80.jsp", "/home/u/site/shop", Kind::Page,
     "/home/u/site/shop/\xF0\x9F\x98\x80.jsp", ""},
};

// Paths with drives, as on Windows: the preview file lies in C:/Velmora/tmp.
const LinkCase kDriveCases[] = {
    {"file:///C:/Velmora/tmp/menu.jsp", "D:/site/shop", Kind::Page, "D:/site/shop/menu.jsp", ""},
    {"file:///C:/Velmora/top.jsp#a", "D:/site/shop", Kind::Page, "D:/site/top.jsp", "a"},
    {"file:///C:/Velmora/tmp/%E3%83%A1.jsp", "D:/\xE3\x82\xB5\xE3\x82\xA4\xE3\x83\x88", Kind::Page,
     "D:/\xE3\x82\xB5\xE3\x82\xA4\xE3\x83\x88/\xE3\x83\xA1.jsp", ""},
    {"file:///E:/srv/real.jsp", "D:/site/shop", Kind::Page, "E:/srv/real.jsp", "", "<a href=\"file:///E:/srv/real.jsp\">"},
};

TEST(PreviewLinkTest, LocalLinksLeadToThePagesFolderAndTheRestToTheBrowserOrNowhere) {
  for (const LinkCase& c : kCases) {
    const PreviewLinkTarget target = ResolvePreviewLink(c.url, "/opt/velmora/tmp", c.pageDirectory, c.previewText);
    EXPECT_EQ(target.kind, c.kind) << c.url;
    EXPECT_EQ(target.path, test::NativePath(c.path)) << c.url;
    EXPECT_EQ(target.fragment, c.fragment) << c.url;
    // Only where names are bytes can a name be spelled in the page's encoding.
    const bool spelled = *c.inPageEncoding && FileNamesAreBytes();
    EXPECT_EQ(target.pathInPageEncoding, spelled ? test::NativePath(c.inPageEncoding) : "") << c.url;
  }
  for (const LinkCase& c : kDriveCases) {
    const PreviewLinkTarget target = ResolvePreviewLink(c.url, "C:/Velmora/tmp", c.pageDirectory, c.previewText);
    EXPECT_EQ(target.kind, c.kind) << c.url;
    EXPECT_EQ(target.path, test::NativePath(c.path)) << c.url;
    EXPECT_EQ(target.fragment, c.fragment) << c.url;
  }
}

TEST(PreviewLinkTest, PagesAreTheFilesTheEditorIsFor) {
  for (const char* page : {"/a/menu.jsp", "/a/MENU.JSP", "/a/part.jspf", "/a/i.html", "/a/i.HTM"})
    EXPECT_TRUE(IsPageFileName(page)) << page;
  for (const char* other : {"/a/logo.gif", "/a/data.zip", "/a/jsp", "/a/menu.jsp.bak", "/a/"})
    EXPECT_FALSE(IsPageFileName(other)) << other;
}

}  // namespace
}  // namespace velmora

// Links followed in the preview, taken from the preview directory back to the page's folder.
#include <gtest/gtest.h>

#include "preview/PreviewLink.h"
#include "tests/support/TestFiles.h"

namespace velmora {
namespace {

using Kind = PreviewLinkTarget::Kind;

struct LinkCase {
  const char* url;
  const char* pageDirectory;
  Kind kind;
  const char* path;
  const char* fragment;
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
     "/home/u/site/shop/\xE3\x83\xA1\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC.jsp", ""},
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
};

// Paths with drives, as on Windows: the preview file lies in C:/Velmora/tmp.
const LinkCase kDriveCases[] = {
    {"file:///C:/Velmora/tmp/menu.jsp", "D:/site/shop", Kind::Page, "D:/site/shop/menu.jsp", ""},
    {"file:///C:/Velmora/top.jsp#a", "D:/site/shop", Kind::Page, "D:/site/top.jsp", "a"},
    {"file:///C:/Velmora/tmp/%E3%83%A1.jsp", "D:/\xE3\x82\xB5\xE3\x82\xA4\xE3\x83\x88", Kind::Page,
     "D:/\xE3\x82\xB5\xE3\x82\xA4\xE3\x83\x88/\xE3\x83\xA1.jsp", ""},
};


TEST(PreviewLinkTest, LocalLinksLeadToThePagesFolderAndTheRestToTheBrowserOrNowhere) {
  for (const LinkCase& c : kCases) {
    const PreviewLinkTarget target = ResolvePreviewLink(c.url, "/opt/velmora/tmp", c.pageDirectory);
    EXPECT_EQ(target.kind, c.kind) << c.url;
    EXPECT_EQ(target.path, test::NativePath(c.path)) << c.url;
    EXPECT_EQ(target.fragment, c.fragment) << c.url;
  }
  for (const LinkCase& c : kDriveCases) {
    const PreviewLinkTarget target = ResolvePreviewLink(c.url, "C:/Velmora/tmp", c.pageDirectory);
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

/*
 * Runs a table of links through ResolveSiteLink, then checks RelativeAddress, which goes the other
 * way and writes the address that leads from one site path to another. Each row becomes a test of
 * its own, and its kind, target, query and fragment are all compared.
 */
#include "site/SiteLink.h"

#include <gtest/gtest.h>

namespace {

using velmora::site::ResolveSiteLink;
using velmora::site::SiteLink;
using Kind = SiteLink::Kind;

// A link as `page` holds it and what it must resolve to. Parts a row leaves out are expected to be
// empty, so the OutsideSite and Elsewhere rows also check that no target is given.
struct LinkCase {
  const char* name;
  const char* address;
  const char* page;
  Kind kind;
  std::string target = {};
  std::string query = {};
  std::string fragment = {};
};

// GoogleTest finds this by its name and argument type; without it a failing row is shown as the
// raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SiteLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(SiteLinkTest, Resolves) {
  const LinkCase& c = GetParam();
  const SiteLink link = ResolveSiteLink(c.address, c.page);
  EXPECT_EQ(link.m_kind, c.kind);
  EXPECT_EQ(link.m_target, c.target);
  EXPECT_EQ(link.m_query, c.query);
  EXPECT_EQ(link.m_fragment, c.fragment);
}

// "../c/./d.gif" on a/b/p.jsp starts in a/b/, goes up to a/ and drops the ".", giving a/c/d.gif.
// The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteLinkTest,
    testing::Values(
        LinkCase{"beside", "menu.jsp", "index.jsp", Kind::InSite, "menu.jsp"},
        LinkCase{"query_and_place", " menu.jsp?id=1#top ", "a/b.jsp", Kind::InSite, "a/menu.jsp", "?id=1", "#top"},
        LinkCase{"up_and_down", "../c/./d.gif", "a/b/p.jsp", Kind::InSite, "a/c/d.gif"},
        LinkCase{"from_the_root", "/about.jsp", "a/b/p.jsp", Kind::InSite, "about.jsp"},
        LinkCase{"a_folder", "sub/", "index.jsp", Kind::InSite, "sub/"},
        LinkCase{"the_pages_own_folder", ".", "sub/p.jsp", Kind::InSite, "sub/"},
        LinkCase{"escaped_utf8", "%E6%BC%A2.jsp", "index.jsp", Kind::InSite, "漢.jsp"},
        LinkCase{"escaped_shift_jis", "%8A%BF.jsp", "index.jsp", Kind::InSite, "漢.jsp"},
        LinkCase{"escapes_that_are_no_name", "%FF.jsp", "index.jsp", Kind::InSite, "%FF.jsp"},
        LinkCase{"out_of_the_site", "../x.jsp", "index.jsp", Kind::OutsideSite},
        LinkCase{"place_only", "#top", "index.jsp", Kind::ThisPage, "", "", "#top"},
        LinkCase{"query_only", "?page=2", "index.jsp", Kind::ThisPage, "", "?page=2"},
        LinkCase{"web", "http://example.jp/a.jsp", "index.jsp", Kind::Elsewhere},
        LinkCase{"phone", "tel:0120000000", "index.jsp", Kind::Elsewhere},
        LinkCase{"another_host", "//example.jp/a.jsp", "index.jsp", Kind::Elsewhere},
        LinkCase{"colon_after_a_slash_is_a_path", "a/b:c.jsp", "index.jsp", Kind::InSite, "a/b:c.jsp"}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(RelativeAddressTest, FromAPageToAFileEscapingWhatAnAddressCannotHold) {
  using velmora::site::RelativeAddress;
  EXPECT_EQ(RelativeAddress("index.jsp", "img/1.gif"), "img/1.gif");
  EXPECT_EQ(RelativeAddress("a/b/p.jsp", "img/1.gif"), "../../img/1.gif");
  EXPECT_EQ(RelativeAddress("a/p.jsp", "a/q.html"), "q.html");
  // "a" begins "ab" as text but is another folder, so shared folders must be compared by whole
  // names.
  EXPECT_EQ(RelativeAddress("a/p.jsp", "ab/q.html"), "../ab/q.html");
  EXPECT_EQ(RelativeAddress("p.jsp", "a b/100%#1?.html"), "a%20b/100%25%231%3F.html");
}

}  // namespace

// The page check's logic that the command line's fixtures do not show: what it reads and what it
// leaves alone, where the page's budget is cut when pictures count, and the budget's text.
#include "handset/PageCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace velmora::handset {
namespace {

const HandsetProfile& Handset(std::string_view name) { return *FindHandset(name); }

// The files beside a page at /site/page.jsp, by path (in the system's separators, as the check
// asks for them).
FileSizeLookup Files(const std::map<std::string, std::uintmax_t>& files) {
  std::map<std::string, std::uintmax_t> sizes;
  for (const auto& [path, size] : files) sizes[test::NativePath(path)] = size;
  return [sizes = std::move(sizes)](const std::string& path) -> std::optional<std::uintmax_t> {
    const auto found = sizes.find(path);
    if (found == sizes.end()) return std::nullopt;
    return found->second;
  };
}

struct Found {
  FindingKind kind;
  std::size_t line;
  std::size_t column;
  bool operator==(const Found&) const = default;
};
void PrintTo(const Found& f, std::ostream* os) { *os << static_cast<int>(f.kind) << "@" << f.line << ":" << f.column; }

std::vector<Found> Check(std::string_view page, std::string_view handset = "SH505i", const FileSizeLookup& files = Files({})) {
  std::vector<Found> found;
  for (const PageFinding& finding : CheckPage(page, "/site/page.jsp", Handset(handset), files).m_findings)
    found.push_back({finding.m_kind, finding.m_line, finding.m_column});
  return found;
}

TEST(PageCheck, ReadsWhatTheHandsetWasSentAndLeavesTheRestAlone) {
  struct Case {
    const char* name;
    std::string page;
    std::vector<Found> found;
  };
  const Case cases[] = {
      {"in_a_comment", "<!-- <table> \x87\x40 -->", {}},
      {"in_a_script", "<script>var t = '<table>';</script>", {{FindingKind::MissingMarkup, 1, 1}}},
      {"in_a_scriptlet", "<% out.print(\"<table>\"); %>", {}},
      {"shown_by_an_expression", "<%= \"<table>\" %>", {}},  // escaped: text, not a tag
      {"lt_after_a_lead_byte", "\x81<table>", {}},          // the "<" is the second byte of a character
      {"letter_case", "<TABLE>", {{FindingKind::MissingMarkup, 1, 1}}},
      {"after_a_removed_block", "<%\r\n\r\n%>\x93\xfa<table>", {{FindingKind::MissingMarkup, 3, 4}}},
      {"in_an_attribute_value", "<input value=\"\x87\x40\">", {{FindingKind::AdvisedAgainstCharacter, 1, 15}}},
      {"quoted_gt_in_a_tag", "<a title=\"a>b\" style=x>", {{FindingKind::MissingMarkup, 1, 16}}},
      {"href_built_by_an_expression", "<a href=\"<%= base %>/x.jsp\">", {}},
      {"link_off_the_site", "<a href=\"http://a.example/x.jsp\"><a href=\"/top.jsp\"><a href=\"?p=2\">", {}},
      {"link_missing", "<a href=\"sub/../x.jsp?a=1#b\">", {{FindingKind::MissingLinkedFile, 1, 4}}},
      {"accesskey_by_an_expression", "<a accesskey=\"<%= k %>\"><a accesskey=\"<%= k %>\">", {}},
      {"accesskey_keys", "<a accesskey=\"*\"><a accesskey=\"#\"><a accesskey=\"0\"><a accesskey=\"\">",
       {{FindingKind::AccessKeyNotAKey, 1, 55}}},
      {"hex_reference_of_an_extended_pictogram", "&#xe70c;", {}},
      {"reference_without_semicolon", "&#63921 &#xE63E", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.page), c.found) << c.name;
  EXPECT_EQ(Check("&#xE70C;", "N504i"), (std::vector<Found>{{FindingKind::ExtendedPictogram, 1, 1}}));
  EXPECT_EQ(Check("<a href=\"x.jsp\">", "SH505i", Files({{"/site/x.jsp", 10}})), std::vector<Found>{});
}

TEST(PageCheck, ListsTheLocalLinksResolved) {
  const PageCheckResult result = CheckPage("<a href=\"menu.jsp#top\">\r\n<a href=\"sub/../gone.jsp\">", "/site/page.jsp",
                                           Handset("SH505i"), Files({{"/site/menu.jsp", 1}}));
  ASSERT_EQ(result.m_links.size(), 2u);
  EXPECT_EQ(result.m_links[0].m_target, test::NativePath("/site/menu.jsp"));
  EXPECT_TRUE(result.m_links[0].m_exists);
  EXPECT_EQ(result.m_links[1].m_target, test::NativePath("/site/gone.jsp"));
  EXPECT_EQ(result.m_links[1].m_line, 2u);
  EXPECT_FALSE(result.m_links[1].m_exists);
  // A page never saved has no folder: nothing to follow, nothing to count.
  const PageCheckResult unsaved = CheckPage("<a href=\"gone.jsp\"><img src=\"a.gif\">", "", Handset("SH505i"), Files({}));
  EXPECT_TRUE(unsaved.m_findings.empty());
  EXPECT_TRUE(unsaved.m_links.empty());
}

TEST(PageCheck, CutsThePageWhereTheHandsetStopped) {
  const HandsetProfile& d501i = Handset("D501i");  // 5,120 bytes
  const std::string tag = "<img src=\"a.gif\">";  // 17 bytes
  // Text, a picture, more text: pictures count once, whoever names them again.
  const std::string page = std::string(1000, 'x') + tag + std::string(1000, 'y') + tag + std::string(3000, 'z');
  auto budgetWith = [&](std::uintmax_t pictureBytes) {
    return MeasurePage(page, "/site/page.jsp", d501i, Files({{"/site/a.gif", pictureBytes}}));
  };
  EXPECT_FALSE(budgetWith(86).IsOver());  // 5,034 + 86 = 5,120
  EXPECT_EQ(budgetWith(86).Total(), 5120u);
  // The text passes the limit after the picture: cut where the text ran out of room.
  EXPECT_EQ(budgetWith(87).m_cutOffset, 5120u - 87u);
  // The picture itself does not fit: the page ends at its tag.
  EXPECT_EQ(budgetWith(5000).m_cutOffset, 1000u);
  // Found at the place of the source, and the picture that does not exist counts nothing.
  const std::vector<PageFinding> findings =
      CheckPage("<%-- a JSP comment --%>" + std::string(5120, 'x') + "\x93\xfa", "/site/page.jsp", d501i, Files({})).m_findings;
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].m_kind, FindingKind::OverBudget);
  EXPECT_EQ(findings[0].m_pageOffset, 23u + 5120u);
  // Cut inside a double-byte character: the character is the first one not shown.
  EXPECT_EQ(MeasurePage(std::string(5119, 'x') + "\x93\xfa", "", d501i).m_cutOffset, 5119u);
}

TEST(PageCheck, ShowsTheBudgetInTenthsOfAKilobyteRoundedUp) {
  EXPECT_EQ(FormatBudget({4300, 0, 5120, {}}), "4.2 / 5 KB");
  EXPECT_EQ(FormatBudget({5120, 0, 5120, {}}), "5.0 / 5 KB");
  EXPECT_EQ(FormatBudget({5000, 121, 5120, {}}), "5.1 / 5 KB");
  EXPECT_EQ(FormatBudget({0, 0, 20480, {}}), "0.0 / 20 KB");
  EXPECT_EQ(FormatBudget({1048575, 0, 512000, {}}), "1024.0 / 500 KB");
}

}  // namespace
}  // namespace velmora::handset

/*
 * Checks the export of a Shift-JIS JSP page as UTF-8 HTML. Each case runs ExportPage against the
 * same small site held in memory, which decides whether a link's target exists. The tables cover
 * the declared character set, the pictograms and the links; the last test reads the notes and
 * counts that come back beside the HTML. A page that declares no character set gets a meta tag, so
 * expected texts carry one even where the case is about something else.
 */
#include "site/PageExport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using velmora::site::ExportPage;
using velmora::site::ExportSettings;
using velmora::site::SiteTree;

// A site of a few files, as its listing gives them.
SiteTree FixtureSite() {
  SiteTree site;
  // Names are relative to the site's root. The third value is true for the .jsp names and false
  // for the picture.
  for (const char* name : {"a/deep.jsp", "a/pic.gif", "index.jsp", "menu.jsp", "漢字.jsp"})
    site.m_files.push_back({name, {}, std::string_view(name).ends_with(".jsp"), 0});
  site.m_folders = {"a/"};
  return site;
}

struct ExportCase {
  const char* name;
  std::string page;       // Shift-JIS
  std::string expected;   // UTF-8
  // Rows are filled in by position, so one that names another page has to give this value as well,
  // as the a/deep.jsp rows do.
  bool emoji = false;
  // Its folder is what written links are relative to: from a/deep.jsp the picture img/1.gif
  // becomes ../img/1.gif.
  const char* pageName = "index.jsp";
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class PageExportTest : public testing::TestWithParam<ExportCase> {};

TEST_P(PageExportTest, Exports) {
  const ExportCase& c = GetParam();
  ExportSettings settings;
  settings.m_emoji = c.emoji;
  // Notes and counts are not compared here; the last test looks at those.
  EXPECT_EQ(ExportPage(c.page, c.pageName, FixtureSite(), settings).m_html, c.expected);
}

// One pictogram that pages spell in three ways: the bytes F8 9F, the decimal reference &#63647;,
// which is 0xF89F and so the same two bytes read as a number, and the hexadecimal &#xE63E;.
constexpr char kSun[] = "<img src=\"img/1.gif\" alt=\"太陽\" width=\"14\" height=\"14\">";

// A character set the page already declares is rewritten in place with its quoting kept, and a
// content type without one gets it appended. Otherwise a meta tag is added: inside the head, or
// after the doctype if there is no head. An XML declaration is rewritten but does not replace the
// meta tag, so that page gets both.
INSTANTIATE_TEST_SUITE_P(
    Charset, PageExportTest,
    testing::Values(
        ExportCase{"own_meta_content_type",
                   "<head><meta http-equiv=\"content-type\" content=\"text/html; charset=Shift_JIS\"></head>",
                   "<head><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"></head>"},
        ExportCase{"content_type_without_charset", "<meta http-equiv=Content-Type content=\"text/html\">",
                   "<meta http-equiv=Content-Type content=\"text/html; charset=UTF-8\">"},
        ExportCase{"own_meta_charset", "<meta charset=shift_jis><p>\x82\xa0", "<meta charset=UTF-8><p>あ"},
        ExportCase{"added_into_the_head", "<html><head lang=\"ja\"><title>t</title>",
                   "<html><head lang=\"ja\"><meta charset=\"UTF-8\"><title>t</title>"},
        ExportCase{"after_the_doctype_without_head_or_html", "<!DOCTYPE html>\n<p>x",
                   "<!DOCTYPE html><meta charset=\"UTF-8\">\n<p>x"},
        ExportCase{"xml_declaration_and_meta",
                   "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<html><head></head>",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><head><meta charset=\"UTF-8\"></head>"}),
    [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// The emoji setting only chooses between picture and emoji where a tag may stand; a pictogram
// without an emoji stays a picture even then. In attributes, titles, choices and text fields the
// emoji is used with the setting off, and the name if there is no emoji. A script's text is left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Pictograms, PageExportTest,
    testing::Values(
        ExportCase{"raw_bytes", "<head>\xf8\x9f", std::string("<head><meta charset=\"UTF-8\">") + kSun},
        ExportCase{"decimal_reference", "<head>&#63647;", std::string("<head><meta charset=\"UTF-8\">") + kSun},
        ExportCase{"hexadecimal_reference", "<head>&#xE63E;", std::string("<head><meta charset=\"UTF-8\">") + kSun},
        ExportCase{"extended_raw", "<head>\xf9\xb1",
                   "<head><meta charset=\"UTF-8\"><img src=\"img/197.gif\" alt=\"iアプリ\" width=\"14\" height=\"14\">"},
        // The rules read a lead byte with whatever follows as one character, as the preview does.
        ExportCase{"after_a_lead_byte_no_reference", "<head>\x83&#63647;", "<head><meta charset=\"UTF-8\">\ufffd&#63647;"},
        ExportCase{"the_second_byte_of_a_character_is_no_pictogram", "<head>\x81\xf8\x9f",
                   "<head><meta charset=\"UTF-8\">\ufffd\ufffd"},
        ExportCase{"relative_to_a_deeper_page", "<head>\xf8\x9f",
                   "<head><meta charset=\"UTF-8\"><img src=\"../img/1.gif\" alt=\"太陽\" width=\"14\" height=\"14\">",
                   false, "a/deep.jsp"},
        ExportCase{"as_emoji", "<head>\xf8\x9f&#63647;", "<head><meta charset=\"UTF-8\">\u2600\ufe0f\u2600\ufe0f", true},
        ExportCase{"a_picture_where_no_emoji_exists", "<head>\xf9\xb1",
                   "<head><meta charset=\"UTF-8\"><img src=\"img/197.gif\" alt=\"iアプリ\" width=\"14\" height=\"14\">",
                   true},
        // Where a tag cannot stand: an attribute's value, a title; the emoji, or the name.
        ExportCase{"in_an_attribute", "<head><input value=\"&#63647;\xf9\xb1\">",
                   "<head><meta charset=\"UTF-8\"><input value=\"\u2600\ufe0fiアプリ\">"},
        ExportCase{"in_a_title", "<head><title>\xf8\x9f</title>", "<head><meta charset=\"UTF-8\"><title>\u2600\ufe0f</title>"},
        // After the text of a title, a list's choice or a text field a picture stands again (it
        // once became text up to the next start tag); a tag in a title is text.
        ExportCase{"after_a_choice_and_a_text_field",
                   "<head><select><option>\xf8\x9f</select>\xf8\x9f<TEXTAREA>\xf8\x9f<b>\xf8\x9f</Textarea>\xf8\x9f",
                   std::string("<head><meta charset=\"UTF-8\"><select><option>\u2600\ufe0f</select>") + kSun +
                       "<TEXTAREA>\u2600\ufe0f<b>\u2600\ufe0f</Textarea>" + kSun},
        ExportCase{"in_an_expression", "<head><%= \"&#63888;\" %>",
                   "<head><meta charset=\"UTF-8\"> &quot;<img src=\"img/134.gif\" alt=\"囲み数字: 0\" width=\"14\" "
                   "height=\"14\">&quot; "},
        ExportCase{"not_in_a_script", "<head><script>a='&#63647;'</script>",
                   "<head><meta charset=\"UTF-8\"><script>a='&#63647;'</script>"}),
    [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// A link is rewritten only if its target is in the site. The query goes and the fragment stays:
// menu.jsp?id=1#top becomes menu.html#top. Escaped bytes are read as Shift-JIS, so %8A%BF%8E%9A
// finds 漢字.jsp. An expression in the path leaves the target unknown and the link as it is, while
// one in the query vanishes with the query.
INSTANTIATE_TEST_SUITE_P(
    Links, PageExportTest,
    testing::Values(
        ExportCase{"a_page_keeps_its_place_and_loses_its_query", "<head><a href=\"menu.jsp?id=1#top\">",
                   "<head><meta charset=\"UTF-8\"><a href=\"menu.html#top\">"},
        ExportCase{"letter_case_as_written", "<head><a href=\"./menu.jsp\">", "<head><meta charset=\"UTF-8\"><a href=\"./menu.html\">"},
        ExportCase{"from_the_root_made_relative", "<head><a href=\"/menu.jsp\"><img src=\"/a/pic.gif\">",
                   "<head><meta charset=\"UTF-8\"><a href=\"../menu.html\"><img src=\"pic.gif\">", false, "a/deep.jsp"},
        ExportCase{"escaped_shift_jis_written_anew", "<head><form action=\"%8A%BF%8E%9A.jsp\">",
                   "<head><meta charset=\"UTF-8\"><form action=\"漢字.html\">"},
        ExportCase{"a_query_to_the_page_itself", "<head><a href=\"?page=2\">", "<head><meta charset=\"UTF-8\"><a href=\"index.html\">"},
        ExportCase{"missing_pages_and_the_web_stay", "<head><a href=\"none.jsp\"><a href=\"http://x.jp/a.jsp\">",
                   "<head><meta charset=\"UTF-8\"><a href=\"none.jsp\"><a href=\"http://x.jp/a.jsp\">"},
        ExportCase{"an_expression_in_the_path_stays", "<head><a href=\"<%= base %>/menu.jsp\">",
                   "<head><meta charset=\"UTF-8\"><a href=\" base /menu.jsp\">"},
        ExportCase{"an_expression_in_the_query_goes", "<head><a href=\"menu.jsp?id=<%= id %>\">",
                   "<head><meta charset=\"UTF-8\"><a href=\"menu.html\">"}),
    [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST(PageExportNotesTest, DroppedQueriesMissingLinksAndUndecodableBytesAreNotedAtTheirPlace) {
  const std::string page =
      "<% x(); %>\r\n<head>\r\n  <a href=\"menu.jsp?id=1\">\r\n\x82\xa0<a href=\"gone.jsp\">\x80\r\n<a href=\"../up.jsp\">";
  const auto exported = ExportPage(page, "index.jsp", FixtureSite(), {});
  ASSERT_EQ(exported.m_notes.size(), 4u);
  EXPECT_EQ(exported.m_notes[0].m_line, 1u);  // the bytes that are no text, counted for the page
  EXPECT_EQ(exported.m_notes[0].m_message, "Shift-JIS の文字にならないﾊﾞｲﾄ 1 個を U+FFFD にしました");
  // The column is where the link's value starts: two spaces and the nine characters up to the
  // opening quote put it at 12.
  EXPECT_EQ(exported.m_notes[1].Line(""), "index.jsp:3:12: ﾘﾝｸ menu.jsp?id=1 の問い合わせ ?id=1 を外しました (書き出したﾍﾟｰｼﾞには渡せません)");
  // Columns count characters and not bytes: the two-byte character before the tag counts as one,
  // so the value starts at 11 and not at 12.
  EXPECT_EQ(exported.m_notes[2].Line(""), "index.jsp:4:11: ﾘﾝｸ先 gone.jsp がありません");
  // A path that climbs above the site's root gets a message of its own, apart from that for a
  // missing file.
  EXPECT_EQ(exported.m_notes[3].Line(""), "index.jsp:5:10: ﾘﾝｸ先 ../up.jsp はｻｲﾄのﾌｫﾙﾀﾞの外です");
  EXPECT_EQ(exported.m_jspParts, 1u);
  // Only menu.jsp counts; the links to the missing page and to the one outside the site are not
  // rewritten.
  EXPECT_EQ(exported.m_linksRewritten, 1u);
}

}  // namespace

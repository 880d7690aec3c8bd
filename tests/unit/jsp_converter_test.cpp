/*
 * Pins down how a JSP page, held as Shift-JIS bytes, becomes the HTML of its preview. The first
 * tables run the whole conversion; the later ones call the block scanner, the percent-block
 * removal, the property-tag replacement, the attribute lookup and the escaping on their own. The
 * conversion works in passes over one text: expressions become text before percent blocks,
 * property tags and action tags are dealt with, and property tags are replaced before action tags
 * are removed. Many expected results follow from that order, because a later pass also sees what
 * an earlier one has written.
 */
#include "preview/JspConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// Shift-JIS characters whose trail byte is an ASCII letter: HA (83 6E) ends in 'n', PA (83 70)
// in 'p'; HYOU (95 5C) ends in a backslash.
#define HA "\x83\x6e"
// A hex escape takes in every hex digit that follows it, so these characters are kept as literals
// of their own: HA followed by "ame" in a single literal would be read as the escape \x6ea.
#define PA "\x83\x70"
#define HYOU "\x95\x5c"

// Compared byte for byte, unquoted attributes included. Its closing ">" matters in the cases
// below, since later passes search the text it was put into.
constexpr const char* kPicture = "<img width=12 src=../img/134.gif>";

// One row for both the whole conversion and the escaping of expression text. The texts are
// std::string because some rows are put together with +, for example from kPicture.
struct TextCase {
  // Becomes part of the test's name, so within one instantiation it must be unique, and it may
  // hold only letters, digits and underscores.
  const char* name;
  std::string input;
  std::string expected;
};

// Passed to the instantiations so that a failing row is reported by its name and not by its index.
std::string CaseName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }
// Named in test output by its name: printed as raw bytes it would show the strings' spare room.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// --- The whole conversion ---------------------------------------------------------------------

class ConvertJspToPreviewTest : public testing::TestWithParam<TextCase> {};

TEST_P(ConvertJspToPreviewTest, GivesThePreviewText) {
  EXPECT_EQ(ConvertJspToPreview(GetParam().input), GetParam().expected);
  // The mapped variant has to give the same HTML as the plain one, so every row of these tables
  // holds for both entry points.
  EXPECT_EQ(ConvertJspToPreviewMapped(GetParam().input).html, GetParam().expected);
}

// Each byte of the preview leads back to the page byte it came from; the rules' own text to what
// it stands for.
TEST(ConvertJspToPreviewMappedTest, LeadsEachByteBackToThePage) {
  // Holds an expression, a scriptlet, a property tag and a pair of action tags, each followed by
  // plain text, so that a drift in the offsets shows right behind the block that caused it.
  const std::string page = "ab<%= x&y %>cd<% s %>ef<jsp:getProperty name=\"u\" property=\"n\"/>g<jsp:x>h</jsp:x>i";
  const MappedPreview mapped = ConvertJspToPreviewMapped(page);
  // The two ASSERTs stop the test early: the lookups below index pageOffsets with positions found
  // in html, and a different text or length would send them out of range.
  ASSERT_EQ(mapped.html, "ab x&amp;y cdefu.nghi");
  ASSERT_EQ(mapped.pageOffsets.size(), mapped.html.size());
  // Finds the first match only, so each piece looked up must not occur earlier in the preview.
  auto pageOffsetOf = [&](std::string_view shown) { return mapped.pageOffsets[mapped.html.find(shown)]; };
  EXPECT_EQ(pageOffsetOf("x"), page.find('x'));
  EXPECT_EQ(pageOffsetOf("&amp;"), page.find('&'));
  // A position inside the entity leads to the same ampersand as its start, as the five bytes shown
  // stand for one byte of the page.
  EXPECT_EQ(pageOffsetOf("amp;"), page.find('&'));
  EXPECT_EQ(pageOffsetOf("cd"), page.find("cd"));
  EXPECT_EQ(pageOffsetOf("ef"), page.find("ef"));
  EXPECT_EQ(pageOffsetOf("u.n"), page.find("<jsp:getProperty"));
  // The dot comes from the rule and has no byte in the page, so it leads to the start of the tag,
  // like the value before it.
  EXPECT_EQ(pageOffsetOf(".n"), page.find("<jsp:getProperty"));
  // "getProperty" holds an earlier "g", so the search starts at the end of that tag.
  EXPECT_EQ(pageOffsetOf("g"), page.find('g', page.find("/>")));
  EXPECT_EQ(pageOffsetOf("h"), page.find('h', page.find("<jsp:x>")));
  EXPECT_EQ(pageOffsetOf("i"), page.size() - 1);
}

// Text with nothing to convert comes out byte for byte, including characters whose trail byte
// looks like a letter or a backslash. A pictogram reference outside an expression is not turned
// into a picture.
INSTANTIATE_TEST_SUITE_P(
    Plain, ConvertJspToPreviewTest,
    testing::Values(
        TextCase{"empty", "", ""},
        TextCase{"html_unchanged", "<html><body><p class=\"x\">a &amp; b</p><br/></body></html>\n",
                 "<html><body><p class=\"x\">a &amp; b</p><br/></body></html>\n"},
        TextCase{"japanese_unchanged", "\x82\xb1\x82\xf1" HA PA HYOU "\n", "\x82\xb1\x82\xf1" HA PA HYOU "\n"},
        TextCase{"pictogram_reference_outside_expression", "a&#63647;&#63888;b", "a&#63647;&#63888;b"}),
    CaseName);

// An expression ends at the first "%>" after its opener, whatever lies between. In "<%= a <%= b %>
// c %>" the inner opener is escaped as text and " c %>" is left standing. Inside a scriptlet's
// string the expression is converted first and uses up its own closer, so the scriptlet then
// reaches to the last "%>" and only "xy" remains. The lead byte 0x81 takes the "<" as its trail
// byte, so no opener is seen there.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ConvertJspToPreviewTest,
    testing::Values(
        TextCase{"inner_spaces_kept", "a<%= x %>b", "a x b"},
        TextCase{"escaped", "<%= a & b < c > \"d\" %>", " a &amp; b &lt; c &gt; &quot;d&quot; "},
        TextCase{"entity_escaped_again", "<%=&amp;%>", "&amp;amp;"},
        TextCase{"empty", "a<%=%>b", "ab"},
        TextCase{"adjacent", "<%=a%><%=b%>", "ab"},
        TextCase{"unterminated_drops_rest", "keep<%= x <p>lost</p>", "keep"},
        TextCase{"second_opener_ends_at_first_closer", "<%= a <%= b %> c %>", " a &lt;%= b  c %>"},
        TextCase{"inside_a_scriptlet_string", "x<% String s = \"<%= v %>\"; %>y", "xy"},
        TextCase{"between_scriptlets", "<% if (a) { %><%= b %><% } %>", " b "},
        TextCase{"no_closer_after_overlap", "a<%=>b", "a"},
        TextCase{"after_lead_byte_is_not_an_expression", "\x81<%= x %>", "\x81<%= x %>"}),
    CaseName);

// A pictogram inside an expression becomes its picture; its tag is markup, not escaped text.
INSTANTIATE_TEST_SUITE_P(
    PictureInExpression, ConvertJspToPreviewTest,
    testing::Values(
        TextCase{"alone", "<%=&#63888;%>", kPicture},
        TextCase{"text_around_escaped", "<%= a&#63888;<b> %>", std::string(" a") + kPicture + "&lt;b&gt; "},
        TextCase{"other_pictogram_stays_text", "<%=&#63647;%>", "&amp;#63647;"},
        // The picture's ">" now closes an action tag left open before the expression.
        TextCase{"closes_an_open_action_tag", "<jsp:include page=<%=&#63888;%>x>after", "x>after"},
        TextCase{"closes_an_open_end_tag", "</jsp:include <%=&#63888;%>x>after", "x>after"},
        // Inside a property-output tag its markup is part of the tag's text.
        TextCase{"inside_a_property_tag", "<jsp:getProperty name=<%=&#63888;%> property=p/>", "<img.p"}),
    CaseName);

// Directives, declarations and comments fall under the same rule as scriptlets: from "<%" to the
// first "%>". A comment therefore ends at a "%>" inside it, and its " y --%>" stays in the text.
// "<%>" is a whole block, its percent sign serving both opener and closer.
INSTANTIATE_TEST_SUITE_P(
    Scriptlets, ConvertJspToPreviewTest,
    testing::Values(
        TextCase{"directive_declaration_comment", "a<%@ page x %>b<%! int i; %>c<%-- note --%>d", "abcd"},
        TextCase{"comment_ends_at_first_closer", "a<%-- x %> y --%>b", "a y --%>b"},
        TextCase{"text_between_stays", "<% a(); %>mid<% b(); %>", "mid"},
        TextCase{"overlapping_open_and_close", "a<%>b<%>c", "abc"},
        TextCase{"unterminated_drops_rest", "keep<% x(); <p>lost</p>", "keep"}),
    CaseName);

// The tag is matched in its exact letter case and reaches to the next "/>", even one that belongs
// to another tag: closed by ">", it swallows "text<br/>" and leaves "a.bmore". With no "/>" left,
// everything from the tag on is dropped. A missing attribute gives an empty part, so the dot
// stays. In value_opens_an_action_tag the replacement gives "<jsp:x.yz>w", and the action pass
// then removes up to the ">", leaving "w".
INSTANTIATE_TEST_SUITE_P(
    PropertyOutput, ConvertJspToPreviewTest,
    testing::Values(
        TextCase{"quoted", "<jsp:getProperty name=\"user\" property=\"nick\" />", "user.nick"},
        TextCase{"unquoted_space_slash", "<jsp:getProperty name=user property=nick />", "user.nick"},
        TextCase{"unquoted_slash", "<jsp:getProperty name=user property=nick/>", "user.nick"},
        TextCase{"unquoted_name_takes_later_quote", "<jsp:getProperty name=user property=\"nick\"/>", "nick.nick"},
        TextCase{"no_name", "<jsp:getProperty property=\"nick\"/>", ".nick"},
        TextCase{"neither", "a<jsp:getProperty/>b", "a.b"},
        TextCase{"single_quotes_kept", "<jsp:getProperty name='user' property='nick'/>", "'user'.'nick'"},
        TextCase{"space_then_tab", "<jsp:getProperty name= \tuser property=p/>", "user.p"},
        TextCase{"tab_then_space", "<jsp:getProperty name=\t user property=p/>", ".p"},
        TextCase{"closed_by_gt_runs_to_next_slash_gt", "<jsp:getProperty name=\"a\" property=\"b\">text<br/>more",
                 "a.bmore"},
        TextCase{"closed_by_gt_with_no_slash_gt", "x<jsp:getProperty name=\"a\" property=\"b\">rest", "x"},
        TextCase{"other_letter_case_removed_as_action", "x<jsp:getproperty name=\"a\" property=\"b\"/>y", "xy"},
        TextCase{"value_not_escaped", "<jsp:getProperty name=\"a&b\" property=\"<i>\"/>", "a&b.<i>"},
        // The replacement is searched again by the later passes.
        TextCase{"value_opens_an_action_tag", "<jsp:getProperty name=\"<jsp:x\" property=\"y\"/>z>w", "w"},
        TextCase{"trail_byte_n_is_not_name",
                 "<jsp:getProperty note=\"" HA "ame=1\" name=\"bean\" property=\"p\"/>", "bean.p"},
        TextCase{"trail_byte_p_is_not_property",
                 "<jsp:getProperty name=\"bean\" alt=\"" PA "roperty=1\" property=\"p\"/>", "bean.p"},
        // Both names find the same long value, so the replacement is longer than its tag: the
        // text after the tag must not be written over before it is read.
        TextCase{"replacement_longer_than_its_tag",
                 "a<jsp:getProperty name=\"b\" property=\"c\"/>d<jsp:getProperty name property=\""
                 "0123456789012345678901234567890123456789\"/>tail<jsp:getProperty name=e property=f/>",
                 "ab.cd0123456789012345678901234567890123456789.0123456789012345678901234567890123456789taile.f"}),
    CaseName);

// Start and end tags are removed one by one, so a body between them stays. A tag ends at the first
// ">", quoted or not: value="b>c" leaves c"/>d behind. The prefix includes the colon and its lower
// case, which is why <jspx> and <JSP:x> count as HTML.
INSTANTIATE_TEST_SUITE_P(
    ActionTags, ConvertJspToPreviewTest,
    testing::Values(
        TextCase{"following_text_kept_in_full", "<jsp:include page=\"a.jsp\"/>Next", "Next"},
        TextCase{"start_then_end_tag_leaves_nothing", "[<jsp:forward page=\"a.jsp\"></jsp:forward>]", "[]"},
        TextCase{"gt_inside_quoted_value_ends_tag", "<jsp:param name=\"a\" value=\"b>c\"/>d", "c\"/>d"},
        TextCase{"body_kept", "<jsp:useBean id=\"u\">body</jsp:useBean>", "body"},
        TextCase{"unterminated_start_tag", "keep<jsp:include page=\"a.jsp\"", "keep"},
        TextCase{"unterminated_end_tag", "keep<jsp:x>y</jsp:x", "keepy"},
        TextCase{"html_tags_kept", "<jspx>a</jspx><JSP:x>", "<jspx>a</jspx><JSP:x>"}),
    CaseName);

// --- The block scanner on its own -------------------------------------------------------------

struct DelimitedCase {
  const char* name;
  std::string input;
  // With either delimiter empty the input comes back unchanged.
  const char* opening;
  const char* closing;
  // True puts the block's inner text, escaped for HTML, in its place; false removes the block with
  // its delimiters.
  bool keepAsText;
  std::string expected;
};
void PrintTo(const DelimitedCase& c, std::ostream* os) { *os << c.name; }

class ReplaceDelimitedTest : public testing::TestWithParam<DelimitedCase> {};

TEST_P(ReplaceDelimitedTest, ReplacesEachBlock) {
  const DelimitedCase& c = GetParam();
  EXPECT_EQ(ReplaceDelimited(c.input, c.opening, c.closing, c.keepAsText), c.expected);
}

// The scan steps over whole Shift-JIS characters: in "[\x82]x]y" the first "]" is the trail byte
// of 0x82, so the block ends at the second one and "y" is left. Where the closer overlaps the
// opener, the inner text is empty. An empty closer differs from a missing one: the first leaves
// "a[b" as it is, the second drops the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceDelimitedTest,
    testing::Values(
        DelimitedCase{"removes", "a[b]c[d]e", "[", "]", false, "ace"},
        DelimitedCase{"keeps_escaped_inner_text", "a[<b>]c", "[", "]", true, "a&lt;b&gt;c"},
        DelimitedCase{"closer_before_opener_stays", "x]y[z]w", "[", "]", false, "x]yw"},
        DelimitedCase{"unterminated_drops_rest", "a[b]c[d", "[", "]", false, "ac"},
        DelimitedCase{"closer_overlapping_opener", "a<%>b", "<%", "%>", false, "ab"},
        DelimitedCase{"overlap_keeps_empty_inner_text", "a<%>b", "<%", "%>", true, "ab"},
        DelimitedCase{"opener_as_trail_byte_skipped", "\x82[b]", "[", "]", false, "\x82[b]"},
        DelimitedCase{"closer_as_trail_byte_skipped", "[\x82]x]y", "[", "]", false, "y"},
        DelimitedCase{"empty_opener_changes_nothing", "a]b", "", "]", false, "a]b"},
        DelimitedCase{"empty_closer_changes_nothing", "a[b", "[", "", false, "a[b"}),
    [](const testing::TestParamInfo<DelimitedCase>& info) { return std::string(info.param.name); });

TEST(StripScriptletsTest, RemovesEveryPercentBlockIncludingExpressions) {
  // On its own this pass cannot tell an expression from a scriptlet, as "<%=" starts with "<%"
  // too. Run before the expressions are converted, it would lose their text.
  EXPECT_EQ(StripScriptlets("a<%= x %>b<% y %>c<%>d"), "abcd");
  EXPECT_EQ(StripScriptlets("a<% x"), "a");
}

// Tag and attribute names are arguments, so the replacement is not tied to jsp:getProperty. The
// unquoted value ends at the slash, and a tag without its closer takes the rest of the text with
// it.
TEST(ReplaceGetPropertyTest, UsesTheGivenTokensAndAttributes) {
  EXPECT_EQ(ReplaceGetProperty("a<get bean=\"b\" field=c/>d", "<get", "/>", "bean", "field"), "ab.cd");
  EXPECT_EQ(ReplaceGetProperty("a<get bean=b", "<get", "/>", "bean", "field"), "a");
}

// --- Attribute values -------------------------------------------------------------------------

struct AttributeCase {
  const char* name;
  // May be a bare fragment: the lookup needs neither the opening "<" nor a closing ">".
  std::string tag;
  const char* attribute;
  std::string expected;
};
void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

class GetAttributeValueTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(GetAttributeValueTest, FindsTheValue) {
  EXPECT_EQ(GetAttributeValue(GetParam().tag, GetParam().attribute), GetParam().expected);
}

// The lookup takes the first match of the name, even within a longer word or another value, then
// the next equals sign. If a quote follows anywhere after that, the value is what stands between
// it and the next quote, or the end; so name=u property="p" gives "p". With no quote, leading
// spaces and then leading tabs are dropped, and the value is cut at a space, slash or ">". A tab
// followed by a space thus gives an empty value, since the space left over cuts at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetAttributeValueTest,
    testing::Values(
        AttributeCase{"quoted", "<jsp:getProperty name=\"a b\" property=\"c\"/>", "name", "a b"},
        AttributeCase{"absent", "<jsp:getProperty property=\"c\"/>", "name", ""},
        AttributeCase{"no_equals_after_it", "<jsp:getProperty x=\"1\" name/>", "name", ""},
        AttributeCase{"case_sensitive", "<jsp:getProperty name=\"a\"/>", "property", ""},
        AttributeCase{"inside_longer_name", "<jsp:getProperty beanname=\"x\" name=\"y\"/>", "name", "x"},
        // The match inside alt's value finds "=1", whose next quote closes alt's value.
        AttributeCase{"inside_another_value", "<jsp:getProperty alt=\"name=1\" name=\"y\"/>", "name", " name="},
        AttributeCase{"unquoted_takes_later_quoted", "<jsp:getProperty name=u property=\"p\"/>", "name", "p"},
        AttributeCase{"no_closing_quote", "<jsp:getProperty name=\"user/>", "name", "user/>"},
        AttributeCase{"unquoted_to_end", "name=abc", "name", "abc"},
        AttributeCase{"unquoted_cut_at_gt", "name=a>b", "name", "a"},
        AttributeCase{"unquoted_empty", "name=/>", "name", ""},
        AttributeCase{"spaces_then_tabs_dropped", "name=  \t\tv/>", "name", "v"},
        AttributeCase{"tab_then_space_leaves_space", "name=\t v/>", "name", ""},
        AttributeCase{"tab_ends_nothing", "name=a\tb/>", "name", "a\tb"},
        AttributeCase{"single_quotes_kept", "name='a b'/>", "name", "'a"},
        AttributeCase{"equals_before_name_ignored", "x=1 name=v/>", "name", "v"},
        AttributeCase{"trail_byte_n_skipped", "x=" HA "ame=1 name=v/>", "name", "v"},
        AttributeCase{"double_byte_value", "name=\"" HYOU PA "\"", "name", HYOU PA},
        AttributeCase{"unquoted_double_byte_value", "name=" HYOU "/>", "name", HYOU},
        AttributeCase{"slash_after_lead_byte_is_not_a_cut", "name=\x81/x/>", "name", "\x81/x"}),
    [](const testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.name); });

// --- Expression text --------------------------------------------------------------------------

class EscapeExpressionTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(EscapeExpressionTextTest, EscapesForHtml) {
  EXPECT_EQ(EscapeExpressionText(GetParam().input), GetParam().expected);
}

// A full picture reference is recognised before its ampersand could be escaped: "&&#63888;" gives
// one &amp; and the picture. Without the semicolon, or with another number, it is plain text and
// its ampersand is escaped. The byte after a lead byte is copied untouched, so neither an escape
// nor a picture can begin there.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeExpressionTextTest,
    testing::Values(
        TextCase{"empty", "", ""},
        TextCase{"all_four", "&<>\"", "&amp;&lt;&gt;&quot;"},
        TextCase{"entity_again", "&lt;", "&amp;lt;"},
        TextCase{"spaces_and_single_quote_kept", " 'a' ", " 'a' "},
        TextCase{"double_byte_kept", HYOU HA " & " PA, HYOU HA " &amp; " PA},
        TextCase{"byte_after_lead_is_not_escaped", "\x81<\x81&", "\x81<\x81&"},
        TextCase{"lead_byte_at_end", "<\x81", "&lt;\x81"},
        TextCase{"picture", "&#63888;", kPicture},
        TextCase{"pictures_and_text", "x&#63888;&#63888;<y", std::string("x") + kPicture + kPicture + "&lt;y"},
        TextCase{"ampersand_before_picture", "&&#63888;", std::string("&amp;") + kPicture},
        TextCase{"without_semicolon", "&#63888", "&amp;#63888"},
        TextCase{"other_code", "&#63889;", "&amp;#63889;"},
        TextCase{"reference_after_lead_byte", "\x81&#63888;", "\x81&#63888;"}),
    CaseName);

}  // namespace
}  // namespace velmora

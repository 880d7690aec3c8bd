// The page as a handset's browser read it: the tags the handset view lays out, where a page over
// the handset's limit was cut, the access keys, and the screens' colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "handset/HandsetPage.h"
#include "handset/PageCut.h"
#include "handset/ScreenColours.h"
#include "handset/ScreenMetrics.h"
#include "preview/PictogramReplacer.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewText.h"
#include "tests/support/TestFiles.h"

namespace {

using velmora::handset::FindHandset;
using velmora::handset::HandsetPage;
using velmora::handset::HandsetProfile;
using velmora::handset::MakeHandsetPage;

// The result of FindHandset is dereferenced unchecked, so the name has to be one it knows.
const HandsetProfile& Handset(const char* name) { return *FindHandset(name); }

// Builds a page with no cut offset, so it comes out whole however long it is and the "CUT" mark
// stays unused. Tests of the limit call MakeHandsetPage themselves with an offset from CutOf.
HandsetPage PageFor(std::string_view bytes, const HandsetProfile* profile = nullptr) {
  return MakeHandsetPage(bytes, {profile, std::nullopt, "CUT"});
}

struct RewriteCase {
  const char* what;
  const char* handset;  // null: the pane's own width, every rule
  // Held as a std::string because a case may contain zero bytes, which survive only when the
  // string is built with an explicit length.
  std::string preview;  // code page 932
  std::string html;     // UTF-8
};

class HandsetPageRewrite : public testing::TestWithParam<RewriteCase> {};

// A null handset name is passed on as a null profile and never reaches FindHandset. The cases are
// instantiated without a naming function, so gtest numbers them; streaming the description is what
// tells a reader which rule failed.
TEST_P(HandsetPageRewrite, GivesTheTagsTheHandsetDrew) {
  const RewriteCase& c = GetParam();
  EXPECT_EQ(PageFor(c.preview, c.handset ? FindHandset(c.handset) : nullptr).html, c.html) << c.what;
}

// Some results need working out. Raw F8 9F is 63647 in decimal, the first pictogram, so &#63648;
// is the second; F9 B1 is likewise 63921. A lone lead byte 82 becomes U+F0082, because '<' is
// below the trail byte range. In the pre case CR CR LF is one line end, and the tab after four
// columns fills up to column eight, giving four spaces. The password shows one star per character,
// two for three bytes. A list of type A starting at 2 begins with B.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandsetPageRewrite,
    testing::Values(
        RewriteCase{"scripts, style sheets and style attributes never ran", nullptr,
                    "<p style=\"color:red\">a<script>document.write('x')</script><style>p{}</style>b<!-- c -->",
                    "<p>ab"},
        RewriteCase{"every value quoted, its letter case kept; a stray '<' stays text", nullptr,
                    "<img src=../img/Pic.gif align=top> 1 < 2", "<img src=\"../img/Pic.gif\" align=\"top\"> 1 &lt; 2"},
        RewriteCase{"a '<' after a lead byte that it cannot trail is still text", nullptr, "\x82</</b>",
                    "\xF3\xB0\x82\x82&lt;/"},
        RewriteCase{"raw, referenced and the preview's own pictograms are one picture each", nullptr,
                    "\xF8\x9F&#63648;<img width=14 src=../img/3.gif>",
                    "<vm-pictogram src=\"../img/1.gif\"><vm-pictogram src=\"../img/2.gif\">"
                    "<vm-pictogram src=\"../img/3.gif\">"},
        RewriteCase{"a picture of the page with the pictures' own name is the page's", nullptr,
                    "<img src=\"../img/3.gif\">", "<img src=\"../img/3.gif\">"},
        RewriteCase{"hexadecimal pictogram references from i-mode HTML 4.0", "N504i", "&#xE63E;",
                    "<vm-pictogram src=\"../img/1.gif\">"},
        RewriteCase{"before 4.0 they are the text they are", "F503i", "&#xE63E;", "&amp;#xE63E;"},
        RewriteCase{"an extended pictogram before the 505i series is a character the handset lacked", "N504i",
                    "\xF9\xB1", "〓"},
        RewriteCase{"from the 505i series a picture, raw or as a hexadecimal reference", "SH505i",
                    "\xF9\xB1&#xE70C;",
                    "<vm-pictogram src=\"../img/197.gif\"><vm-pictogram src=\"../img/197.gif\">"},
        RewriteCase{"decimal references of extended pictograms never worked", "SH505i", "&#63921;&#12354;",
                    "&amp;#63921;&#12354;"},
        RewriteCase{"a reference keeps its place in the text around it", "SH505i", "a&#xE63E;b&#63921;c&#12354;d",
                    "a<vm-pictogram src=\"../img/1.gif\">b&amp;#63921;c&#12354;d"},
        RewriteCase{"no colours before 2.0", "D501i",
                    "<body bgcolor=black text=white><font color=red size=7>a</font>",
                    "<body>a"},
        RewriteCase{"colours from 2.0, sizes and faces never", "N502i",
                    "<body bgcolor=black text=white link=aqua><font color=red size=7 face=x>a</font>",
                    "<body bgcolor=\"black\" text=\"white\" link=\"aqua\"><font color=\"red\">a</font>"},
        RewriteCase{"marquee and blink from 2.0", "N502i",
                    "<marquee behavior=alternate bgcolor=red>m</marquee><blink>b</blink>",
                    "<marquee behavior=\"alternate\" bgcolor=\"red\">m</marquee><blink>b</blink>"},
        RewriteCase{"before 2.0 their text is plain text", "D501i", "<marquee>m</marquee><blink>b</blink>", "mb"},
        RewriteCase{"tables and frames were not drawn; their text was", nullptr,
                    "<table><tr><td>a</td><td>b</td></tr></table><frameset><frame src=x></frameset>", "ab"},
        RewriteCase{"lists without blank lines, bullets and numbers as text", nullptr,
                    "<ul><li>a<li>b<ol type=A start=2><li>c</ol></ul><dl><dt>t<dd>d</dl>",
                    "<vm-line><vm-line>・a<vm-line>・b<vm-line><blockquote><vm-line>B.c</blockquote><vm-line>"
                    "<vm-line><vm-line><vm-line>t<vm-line>　d<vm-line>"},
        RewriteCase{"headings in the one font, on lines of their own", nullptr, "<h1 align=center>T</h1>x",
                    "<div align=\"center\">T</div>x"},
        RewriteCase{"pre keeps spaces, tabs and line ends but wraps; its first line end is not drawn", nullptr,
                    "<pre>\r\r\na  b\tc\r\r\n\r\r\nd</pre>e",
                    "<vm-line>a&nbsp;&nbsp;b&nbsp;&nbsp;&nbsp;&nbsp;c<br><br>d<vm-line>e"},
        RewriteCase{"everything after plaintext is text", nullptr, "<plaintext><b>x\r\ny",
                    "<vm-line>&lt;b>x<br>y"},
        RewriteCase{"form controls as the handset drew them", nullptr,
                    "<form><input name=q value=\"abc\" size=5><input type=password value=\"\x82\xA0" "b\">"
                    "<input type=checkbox checked><input type=hidden value=h><input type=submit>"
                    "<select><option>one<option selected> two </select>"
                    "<textarea cols=4 rows=2>t&amp;x</textarea></form>",
                    "<vm-line><vm-field kind=\"text\" text=\"abc\" size=\"5\"><vm-field kind=\"text\" text=\"**\">"
                    "<vm-field kind=\"checkbox\" checked><vm-field kind=\"button\" text=\"送信\">"
                    "<vm-field kind=\"select\" text=\"two\"><vm-field kind=\"textarea\" text=\"t&amp;x\" size=\"4\" "
                    "rows=\"2\"><vm-line>"},
        RewriteCase{"what the page leaves open is closed, in order", nullptr,
                    "<a href=x>1<a href=y>2<center><font color=red>3</center>4</font></a>",
                    "<a href=\"x\">1</a><a href=\"y\">2<center><font color=\"red\">3</font></center>4</a>"},
        RewriteCase{"control characters are nothing on the screen, and the page goes on after them", nullptr,
                    std::string("a\0b\x01\x7F<a name=\"x\0y\">c</a>", 20), "ab<a name=\"xy\">c</a>"},
        RewriteCase{"Shift-JIS text and attributes become UTF-8", nullptr,
                    "<a href=\"\x83\x81.jsp\">\x83\x81\x83\x6A\x83\x85\x81\x5B</a>",
                    "<a href=\"メ.jsp\">メニュー</a>"}));

// The second link with key 1 loses to the first, accesskey=12 is dropped rather than shortened to
// 1, and the anchor with key 3 has no href and so gives no key. The stored href has its character
// references decoded, so &amp; comes back as a plain ampersand.
TEST(HandsetPage, AccessKeysFollowTheFirstLinkOfTheirKeyAndOnlyOneKeyEach) {
  const HandsetPage page = PageFor(
      "<a href=\"a.jsp?x=1&amp;y=2\" accesskey=\"1\">a</a><a href=b.jsp accesskey=1>b</a>"
      "<a href=c.jsp accesskey=12>c</a><a href=d.jsp accesskey=x>d</a><a name=e accesskey=3>e</a>"
      "<a href=\"#top\" accesskey=\"*\">f</a><a href=g.jsp accesskey=#>g</a>");
  // An ASSERT, because the next line dereferences the pointer and must not run when the key is
  // absent.
  ASSERT_NE(page.FindAccessKey('1'), nullptr);
  EXPECT_EQ(page.FindAccessKey('1')->href, "a.jsp?x=1&y=2");
  EXPECT_EQ(page.FindAccessKey('*')->href, "#top");
  EXPECT_EQ(page.FindAccessKey('#')->href, "g.jsp");
  EXPECT_EQ(page.FindAccessKey('2'), nullptr);
  EXPECT_EQ(page.FindAccessKey('3'), nullptr) << "a key of no link";
  // The four are 1, x, * and #.
  EXPECT_EQ(page.accessKeys.size(), 4u);
}

// --- The page limit ----------------------------------------------------------------------------

std::optional<std::size_t> CutOf(const std::string& page, const char* handset) {
  // The limit is measured against the bytes of the preview file made from the page, not against
  // the page's text alone. The result is empty when the page fits; otherwise it is the offset that
  // MakeHandsetPage takes as the place to cut.
  return velmora::handset::PreviewCutOffset(page, "", velmora::PreviewFileBytes(page, true), Handset(handset));
}

TEST(PageCut, APageAsLargeAsTheLimitIsWholeAndOneByteMoreIsCutThereWithAMark) {
  // The strings below are built for a limit of exactly 5120 bytes, so a changed profile stops the
  // test here instead of failing every check after it.
  ASSERT_EQ(Handset("D501i").m_pageLimit, 5120u);
  const std::string fits(5120, 'a');
  EXPECT_EQ(CutOf(fits, "D501i"), std::nullopt);
  EXPECT_EQ(CutOf(fits + "b", "D501i"), 5120u);
  // The offset counts the bytes kept: 5120 leaves all the letters a and drops the b. The third
  // value is the text put inside the vm-cut tag at the end.
  const HandsetPage over = MakeHandsetPage(fits + "b", {&Handset("D501i"), CutOf(fits + "b", "D501i"), "CUT"});
  EXPECT_TRUE(over.cut);
  EXPECT_EQ(over.html, fits + "<vm-cut>CUT</vm-cut>");
  // MakeHandsetPage does not compare the page with the profile's limit itself. Without an offset
  // even a page that is one byte too long stays whole.
  EXPECT_FALSE(PageFor(fits + "b", &Handset("D501i")).cut) << "cut only where the check says";
}

// Tries every cut position k in the HTML. The expected offset comes from converting the first k
// bytes on their own and taking the length of the result, which PreviewOffset has to find from the
// finished preview alone.
TEST(PageCut, ThePlaceInTheHtmlIsTheSamePlaceInThePreviewFile) {
  using velmora::handset::PreviewOffset;
  // Line feeds the text-mode write doubles, CR LF it makes CR CR LF of, pictogram references it
  // writes as picture tags.
  const std::string html = "a\nb\r\nc&#63647;d&#63647;\n<br>e";
  // References are replaced first and line ends converted second, and the prefixes below must go
  // through the same two steps in the same order for their lengths to be comparable.
  const std::string preview = velmora::ToTextModeBytes(velmora::ReplaceEmojiReferences(html));
  for (std::size_t k = 0; k <= html.size(); ++k) {
    // Finds the last reference that starts before k. The test for zero keeps k - 1 from wrapping
    // round to the largest size_t, which would search the whole string.
    const std::size_t reference = html.rfind("&#", k == 0 ? 0 : k - 1);
    // A reference such as &#63647; is 8 characters long, so k lies inside it from 1 to 7
    // characters after its start. At 0 or 8 the cut falls on its edge and the plain rule applies.
    const bool insideReference = reference != std::string::npos && k > reference && k < reference + 8;
    const std::string before = velmora::ToTextModeBytes(velmora::ReplaceEmojiReferences(html.substr(0, k)));
    if (insideReference) {
      // A reference cut short stays as raw characters at the end of the prefix, so they are
      // subtracted to get back to where the picture tag starts. For k = 9 the prefix converts to
      // 11 bytes, 3 of them from the reference, and the search starts at 8. A cut inside a
      // reference therefore lands before the whole picture.
      EXPECT_EQ(PreviewOffset(preview, k), preview.find("<img", before.size() - (k - reference))) << k;
    } else {
      // For k = 2 the prefix is a letter and a line feed, which become three bytes in the file, so
      // the offset is 3.
      EXPECT_EQ(PreviewOffset(preview, k), before.size()) << k;
    }
  }
}

TEST(PageCut, TheAccessKeysAreThoseOfThePartShown) {
  const std::string page =
      "<a href=a.jsp accesskey=1>a</a>" + std::string(5120, 'x') + "<a href=b.jsp accesskey=2>b</a>";
  // The run of 5120 letters alone uses up the limit, so the second link lies beyond the cut and
  // its key must be gone, while the first link's key remains.
  const HandsetPage shown = MakeHandsetPage(page, {&Handset("D501i"), CutOf(page, "D501i"), "CUT"});
  EXPECT_TRUE(shown.cut);
  EXPECT_NE(shown.FindAccessKey('1'), nullptr);
  EXPECT_EQ(shown.FindAccessKey('2'), nullptr);
}

// --- Colours ---------------------------------------------------------------------------------

// Every colour the reduction gives for a sample of the cube, and what one colour becomes.
std::set<std::tuple<int, int, int>> ReducedColours(const HandsetProfile& profile) {
  std::set<std::tuple<int, int, int>> seen;
  // The steps are uneven to vary the mix of channels. Red reaches 255 exactly, while green ends at
  // 252 and blue at 253, which still round to full strength on the coarser screens.
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 7)
      for (int b = 0; b < 256; b += 11) {
        // ReduceToScreenColours overwrites the buffer, so each sample gets a fresh one holding a
        // single colour, and the result is read from the same three bytes.
        std::uint8_t p[3] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
        velmora::handset::ReduceToScreenColours(p, 1, profile);
        seen.emplace(p[0], p[1], p[2]);
      }
  return seen;
}

std::tuple<int, int, int> Reduced(const HandsetProfile& profile, int r, int g, int b) {
  std::uint8_t p[3] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  velmora::handset::ReduceToScreenColours(p, 1, profile);
  return {p[0], p[1], p[2]};
}

TEST(ScreenColours, EachScreenShowsNoMoreColoursThanItHad) {
  // Comparing whole sets checks both directions: no other colour appears, and each listed one is
  // reached.
  EXPECT_EQ(ReducedColours(Handset("D501i")), (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));
  EXPECT_EQ(ReducedColours(Handset("N502i")),
            (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}}));
  // Eight reds, eight greens and four blues make 256, and the sample has to reach every
  // combination.
  EXPECT_EQ(ReducedColours(Handset("F503i")).size(), 256u);
  EXPECT_LE(ReducedColours(Handset("N504i")).size(), 65536u);
  EXPECT_LE(ReducedColours(Handset("SH505i")).size(), 262144u);
}

// A channel is rounded to the nearest level and spread back over 0 to 255. On the F503i 100 gives
// green level 3 of 7, which is 109, but blue level 1 of 3, which is 85.
TEST(ScreenColours, EachColourBecomesTheNearestTheScreenHad) {
  // Lightness splits black from white in the middle: blue is dark, yellow light.
  EXPECT_EQ(Reduced(Handset("D501i"), 127, 127, 127), std::make_tuple(0, 0, 0));
  // One step above the previous grey, so the two checks together pin the threshold between 127 and
  // 128.
  EXPECT_EQ(Reduced(Handset("D501i"), 128, 128, 128), std::make_tuple(255, 255, 255));
  EXPECT_EQ(Reduced(Handset("D501i"), 0, 0, 255), std::make_tuple(0, 0, 0));
  EXPECT_EQ(Reduced(Handset("D501i"), 255, 255, 0), std::make_tuple(255, 255, 255));
  // 100 is 15 away from 85 and 70 away from 170.
  EXPECT_EQ(Reduced(Handset("N502i"), 100, 100, 100), std::make_tuple(85, 85, 85));
  // 3-3-2 bits: red and green in eighths, blue in quarters.
  EXPECT_EQ(Reduced(Handset("F503i"), 255, 100, 100), std::make_tuple(255, 109, 85));
  // 5-6-5 and 6-6-6 bits keep pure colours.
  EXPECT_EQ(Reduced(Handset("N504i"), 255, 0, 255), std::make_tuple(255, 0, 255));
  // With 63 steps 128 falls nearest to level 32, and 32 * 255 / 63 rounds to 130.
  EXPECT_EQ(Reduced(Handset("SH505i"), 0, 128, 0), std::make_tuple(0, 130, 0));
}

TEST(ScreenMetrics, OneByteCharactersAreHalfAFullWidthCell) {
  using velmora::handset::CellWidth;
  EXPECT_EQ(CellWidth('a'), 6);
  // Width follows the byte count in code page 932, where half-width katakana take one byte, not
  // the three they need in UTF-8.
  EXPECT_EQ(CellWidth(U'ｱ'), 6);
  EXPECT_EQ(CellWidth(U'あ'), 12);
  // Bytes that decode to no character are carried as 0xF0000 plus their value, the same form the
  // rewrite cases expect for a lone lead byte. A value that fits in one byte gets half a cell, and
  // a two-byte value such as 0x8540 a full one.
  EXPECT_EQ(CellWidth(0xF0000 + 0x80), 6) << "a byte of its own";
  EXPECT_EQ(CellWidth(0xF0000 + 0x8540), 12) << "a pair with no character";
}

// --- Links -----------------------------------------------------------------------------------

TEST(PreviewLinkAddress, ResolvesAsABrowserShowingThePreviewFileDoes) {
  // Relative links resolve against the folder of this file, not the folder of the page being
  // edited; ResolvePreviewLink makes that step afterwards.
  const std::string preview = "/opt/velmora/tmp/jsp1.TMP.html";
  EXPECT_EQ(velmora::PreviewLinkAddress("next.jsp?a=1#b", preview), "file:///opt/velmora/tmp/next.jsp?a=1#b");
  // Spaces around the link are dropped and the one inside becomes %20, while the ".." is left in
  // the address unresolved.
  EXPECT_EQ(velmora::PreviewLinkAddress(" ../site/m enu.jsp ", preview), "file:///opt/velmora/tmp/../site/m%20enu.jsp");
  EXPECT_EQ(velmora::PreviewLinkAddress("/top.jsp", preview), "file:///top.jsp");
  // A link that is only a fragment keeps the preview file's own name.
  EXPECT_EQ(velmora::PreviewLinkAddress("#place", preview), "file:///opt/velmora/tmp/jsp1.TMP.html#place");
  EXPECT_EQ(velmora::PreviewLinkAddress("http://example.jp/", preview), "http://example.jp/");
  EXPECT_EQ(velmora::PreviewLinkAddress("tel:0120", preview), "tel:0120");
  // Characters outside ASCII are escaped byte by byte from their UTF-8 form, so one katakana gives
  // three escapes.
  EXPECT_EQ(velmora::PreviewLinkAddress("メ.jsp", preview), "file:///opt/velmora/tmp/%E3%83%A1.jsp");
  // What the pane's link rules make of it: the page beside the edited one.
  const velmora::PreviewLinkTarget target = velmora::ResolvePreviewLink(
      velmora::PreviewLinkAddress("メ.jsp", preview), "/opt/velmora/tmp", "/home/u/site", "<a href=メ.jsp>");
  // The address points into the preview's folder, yet the target is the file of that name in the
  // site folder, with the escapes turned back into the character.
  EXPECT_EQ(target.kind, velmora::PreviewLinkTarget::Kind::Page);
  EXPECT_EQ(target.path, velmora::test::NativePath("/home/u/site/メ.jsp"));
}

}  // namespace

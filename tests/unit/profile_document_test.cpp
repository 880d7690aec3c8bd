/*
 * Checks a settings text of bracketed sections and name=value entries, from parsing through edits
 * to the saved form. Most tests save a document and parse the result into another one, so that
 * reading and writing are held against each other. Damaged input may cost the entries it touches
 * but not their sound neighbours. The document tests share a fixture that turns toolkit assertions
 * into test failures, so a right answer reached through a toolkit complaint still fails.
 */
#include "settings/ProfileDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using velmora::profile::ParseInt;
using velmora::profile::ProfileDocument;
using velmora::profile::ProfileEntry;

using namespace std::string_literals;

namespace {

// ADD_FAILURE records the failure without leaving the test, so the comparisons after the assertion
// still run and show what came of it.
void FailOnToolkitAssertion(const char* message) { ADD_FAILURE() << "toolkit assertion: " << message; }

class ProfileDocumentTest : public testing::Test {
 protected:
  void SetUp() override { velmora::profile::test_hooks::SetToolkitAssertionHandler(FailOnToolkitAssertion); }
  // TearDown runs even when an ASSERT ends the test body early, so the handler does not stay
  // behind for later tests.
  void TearDown() override { velmora::profile::test_hooks::SetToolkitAssertionHandler(nullptr); }
};

// Apart from blanks around it, the whole text must be one decimal number: "007" is 7, not octal,
// and "12abc" gives nothing rather than 12. Out of range gives nothing instead of wrapping or
// clamping; 4294967295 would otherwise turn into -1 in 32 bits.
TEST(ParseIntTest, AcceptsSigned32BitDecimalsOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {"12", 12},
      {" -5\t", -5},
      {"+7", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"4294967295", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12abc", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

// A backslash and a space in the file stand for a space in the name, and callers look entries up
// by the plain name. Blanks around the equals sign do not count, so " 0 " still reads as 0. A
// missing entry and a missing section both give nullopt.
TEST_F(ProfileDocumentTest, ReadsTheFormatWithEscapedNames) {
  const ProfileDocument document(
      "[Font Setting]\n"
      "LogFont\\ Height=12\n"
      "LogFont\\ FaceName=ＭＳ ゴシック\n"
      "[Setting]\n"
      "Is\\ Use\\ I-mode\\ Gif\\ Character = 0 \n");
  EXPECT_EQ(document.ReadInt("Font Setting", "LogFont Height"), 12);
  EXPECT_EQ(document.ReadString("Font Setting", "LogFont FaceName"), "ＭＳ ゴシック");
  EXPECT_EQ(document.ReadInt("Setting", "Is Use I-mode Gif Character"), 0);
  EXPECT_EQ(document.ReadString("Setting", "Missing"), std::nullopt);
  EXPECT_EQ(document.ReadString("Missing", "LogFont Height"), std::nullopt);
}

// Each fixture holds one kind of damage; the sound entries around it must still read.
TEST_F(ProfileDocumentTest, LeavesOutWhatCannotBeReadAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::optional<std::string>>> expected;  // "S/e" -> value
  };
  // An empty pair of braces as the value means that the entry must read as nullopt. In the
  // unclosed header case, b=2 must not fall to section S, though S was the last sound header
  // before it. Section and entry names ignore case and the last value wins: a=1 under [S] and a=9
  // under [s] give 9. The NUL case needs the s suffix, because a plain literal would end at the
  // NUL.
  const Case cases[] = {
      {"bytes_that_are_not_utf8", "[S]\na=1\nb=\x82\xA0\xFF\nc=3\n", {{"S/a", "1"}, {"S/b", {}}, {"S/c", "3"}}},
      {"nul_byte", "[S]\na=1\nb=x\0y\nc=3\n"s, {{"S/a", "1"}, {"S/b", {}}, {"S/c", "3"}}},
      {"unclosed_header_takes_its_entries", "[S]\na=1\n[Broken\nb=2\n[T]\nc=3\n",
       {{"S/a", "1"}, {"S/b", {}}, {"T/c", "3"}}},
      {"header_naming_a_path", "[S]\na=1\n[X/Y]\nb=2\n[..]\nd=4\n", {{"S/a", "1"}, {"S/b", {}}, {"S/d", {}}}},
      {"empty_header", "[]\nb=2\n[S]\na=1\n", {{"S/a", "1"}}},
      {"entry_without_name_or_equals", "[S]\n=x\njunk line\na=1\n", {{"S/a", "1"}}},
      {"unknown_escape", "[S]\na=x\\q\nb=end\\\nc=\\t\n", {{"S/a", {}}, {"S/b", {}}, {"S/c", "\t"}}},
      {"repeated_entry_last_wins", "[S]\na=1\nA=2\n", {{"S/a", "2"}}},
      {"repeated_section_read_as_one", "[S]\na=1\n[T]\nb=2\n[s]\nc=3\na=9\n",
       {{"S/a", "9"}, {"S/c", "3"}, {"T/b", "2"}}},
      {"line_ends_crlf_and_cr", "[S]\r\na=1\r\n[T]\rb=2\r", {{"S/a", "1"}, {"T/b", "2"}}},
      {"byte_order_mark", "\xEF\xBB\xBF[S]\na=1\n", {{"S/a", "1"}}},
      {"no_final_line_end", "[S]\na=1", {{"S/a", "1"}}},
      {"environment_variables_not_expanded", "[S]\na=$HOME/${USER}\n", {{"S/a", "$HOME/${USER}"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileDocument document(c.text);
    // The first pass reads the fixture, the second what Save made of it. Entries that were
    // unreadable must stay so, which means that saving may not bring damaged lines back as values.
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& [key, value] : c.expected) {
        const std::size_t slash = key.find('/');
        EXPECT_EQ(document.ReadString(key.substr(0, slash), key.substr(slash + 1)), value) << key;
      }
      // What was read survives a save: the saved text reads the same.
      document = ProfileDocument(document.Save());
    }
  }
}

TEST_F(ProfileDocumentTest, SaveKeepsUnknownSectionsAndCommentsAsTheyWere) {
  const std::string text =
      "; written by hand\n"
      "[Other Program]\n"
      "Key With\\ Space = \"quoted value\"\n"
      "[Setting]\n"
      "Is\\ Use\\ I-mode\\ Gif\\ Character=1\n";
  ProfileDocument document(text);
  ASSERT_TRUE(document.WriteInt("Setting", "Is Use I-mode Gif Character", 0));
  ASSERT_TRUE(document.WriteString("Recent File List", "File1", "/home/u/a.jsp"));
  const std::string saved = document.Save();
  // Everything before [Setting] must match byte for byte, including the mix of plain and escaped
  // space in the key and the quotes. This also proves that the new section was not put in front.
  EXPECT_EQ(saved.substr(0, saved.find("[Setting]")),
            "; written by hand\n[Other Program]\nKey With\\ Space = \"quoted value\"\n");
  const ProfileDocument reread(saved);
  EXPECT_EQ(reread.ReadInt("Setting", "Is Use I-mode Gif Character"), 0);
  EXPECT_EQ(reread.ReadString("Recent File List", "File1"), "/home/u/a.jsp");
  // Finding the header at the same place from both ends means that it occurs once, so the write
  // changed the section in place and did not add a second one.
  EXPECT_EQ(saved.find("[Setting]"), saved.rfind("[Setting]"));
  // The names are expected in alphabetical order, not in the order of the file, where "Recent File
  // List" comes after "Setting".
  EXPECT_EQ(reread.Sections(), (std::vector<std::string>{"Other Program", "Recent File List", "Setting"}));
}

// Most of these texts hold something the format gives a meaning to, so Save has to escape them.
// Written raw, the line feed would end the entry early and the last backslash would be an
// unfinished escape. An empty text must come back as empty, not as missing.
TEST_F(ProfileDocumentTest, TextsComeBackExactly) {
  const std::string texts[] = {
      "",
      " leading and trailing ",
      "\"quoted\"",
      "back\\slash\\",
      "line\nfeed\r\nand\ttab",
      "; # = [x] $HOME",
      "ＭＳ ゴシック",
      "\xEF\x9C\x80 private use",
  };
  ProfileDocument document;
  for (std::size_t i = 0; i < std::size(texts); ++i)
    ASSERT_TRUE(document.WriteString("Texts", "Entry" + std::to_string(i), texts[i]));
  const ProfileDocument reread(document.Save());
  for (std::size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(reread.ReadString("Texts", "Entry" + std::to_string(i)), texts[i]) << i;
}

TEST_F(ProfileDocumentTest, TextsThatAreNotUtf8AreWrittenWithReplacementsAndEndAtNul) {
  ProfileDocument document;
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one.
  ASSERT_TRUE(document.WriteString("S", "bad", "a\xFF" "b"));
  // The explicit length carries the NUL into the call. The write succeeds, but only the "a" before
  // it is kept.
  ASSERT_TRUE(document.WriteString("S", "nul", std::string_view("a\0b", 3)));
  const ProfileDocument reread(document.Save());
  EXPECT_EQ(reread.ReadString("S", "bad"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(reread.ReadString("S", "nul"), "a");
}

// Each name is tried both as a section and as an entry. Invalid UTF-8 is refused here, whereas in
// a value it is replaced.
TEST_F(ProfileDocumentTest, RefusesNamesTheFormatCannotHold) {
  ProfileDocument document;
  for (const std::string_view name : {"", "a/b", ".", "..", "!locked", " lead", "trail ", "line\nfeed", "\xFF"}) {
    EXPECT_FALSE(document.WriteString(name, "e", "v")) << name;
    EXPECT_FALSE(document.WriteString("S", name, "v")) << name;
    EXPECT_EQ(document.ReadString(name, "e"), std::nullopt);
  }
  // Signs that have a meaning in the format are still allowed inside a name, since they come back
  // intact after a save.
  EXPECT_TRUE(document.WriteString("S", "a=b [c] ;d \\e あ", "v"));
  EXPECT_EQ(ProfileDocument(document.Save()).ReadString("S", "a=b [c] ;d \\e あ"), "v");
}

TEST_F(ProfileDocumentTest, SectionsAreReadInOrderAndReplacedWhole) {
  ProfileDocument document("[Recent File List]\nFile1=/a.jsp\nFile2=/b.jsp\nFile3=/c.jsp\n[S]\nx=1\n");
  EXPECT_EQ(document.ReadSection("Recent File List"),
            (std::vector<ProfileEntry>{{"File1", "/a.jsp"}, {"File2", "/b.jsp"}, {"File3", "/c.jsp"}}));
  EXPECT_TRUE(document.ReadSection("Missing").empty());

  // Deleting before writing is what makes a shorter list replace a longer one: three entries
  // become one, with no File2 or File3 left over. Deleting a section that does not exist counts as
  // success, so callers need not look first.
  ASSERT_TRUE(document.DeleteSection("Recent File List"));
  ASSERT_TRUE(document.DeleteSection("Missing"));
  ASSERT_TRUE(document.WriteString("Recent File List", "File1", "/b.jsp"));
  const ProfileDocument reread(document.Save());
  EXPECT_EQ(reread.ReadSection("Recent File List"), (std::vector<ProfileEntry>{{"File1", "/b.jsp"}}));
  EXPECT_EQ(reread.ReadInt("S", "x"), 1);
}

}  // namespace

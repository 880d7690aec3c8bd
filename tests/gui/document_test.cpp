// Opening, saving and the save prompt through the real document manager, view and editor.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "res/resource.h"
#include "ui/document/PagePaths.h"

namespace velmora::test {
namespace {

using Open = ui::PageDocManager::OpenResult;
using namespace std::string_literals;

// Runs pages through opening, editing and saving, and compares the bytes on disk and the state of
// the page with what went in. A test queues its dialog answers before the command that needs them,
// in the order in which the prompts will come, and afterwards reads the recorded dialogs to see
// what was asked. The result of an open tells whether the old page was replaced, kept or already
// the one wanted.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

TEST_F(WindowTest, StartsWithAnEmptyUntitledPage) {
  EXPECT_EQ(Page()->GetTitle(), U("無題"));
  EXPECT_EQ(frame->GetTitle(), U("無題 - Velmora"));
  EXPECT_FALSE(Page()->IsModified());
  EXPECT_EQ(Editor()->GetLength(), 0);
  EXPECT_EQ(wxWindow::FindFocus(), Editor()) << "the editor is active from the start";
}

// Pages whose bytes must come back unchanged after open and save.
struct RoundTripCase {
  // Also becomes the last part of the test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  // A string with its own length, since some cases contain NUL bytes. Those are written with the s
  // suffix; a plain literal would end at the first NUL.
  std::string bytes;
};

// Named in test output by its name, not by its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public WindowTest, public testing::WithParamInterface<RoundTripCase> {};

// With everything that changes how the text is drawn on: colouring (over the whole page),
// line numbers and word wrap.
TEST_P(RoundTripTest, OpenThenSaveAsGivesTheSameBytes) {
  const std::string source = WriteFile("source.jsp", GetParam().bytes);
  ASSERT_EQ(manager->OpenPage(source), Open::Opened);
  ASSERT_TRUE(Editor()->IsColouring() && Editor()->LineNumbersShown() && Editor()->IsWordWrap());
  // Styles the whole text now, not just the part on screen, so the check that follows covers
  // colouring of every byte.
  Editor()->Colourise(0, -1);
  Pump();
  // Neither loading nor styling may count as a change; otherwise a page that was only looked at
  // would ask to be saved.
  EXPECT_FALSE(Page()->IsModified());
  EXPECT_EQ(Page()->GetTitle(), "source.jsp");
  EXPECT_EQ(frame->GetTitle(), "source.jsp - Velmora");

  const std::string copy = Scratch() + "/copy.jsp";
  dialogs.ThenChooseFile(copy);
  SendCommand(ID_FILE_SAVE_AS);
  // The bytes must match exactly, so line ends are not made uniform and codes that decode to the
  // same character are not merged. In code page 932, for example, 87 54 and FA 4A are both the
  // Roman numeral one, and each must come back as it was.
  EXPECT_EQ(ReadFile(copy), GetParam().bytes);
  EXPECT_EQ(Page()->GetPath(), copy);
  EXPECT_EQ(Page()->GetTitle(), "copy.jsp");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RoundTripTest,
    testing::Values(RoundTripCase{"BareLineFeeds", "a\nb\n\nc"}, RoundTripCase{"BareCarriageReturns", "a\rb\r\rc"},
                    RoundTripCase{"MixedLineEnds", "a\r\nb\nc\rd\r\n"},
                    RoundTripCase{"InvalidBytes", "\x85\x40 \x81\x7f \xa0\xfd\xfe\xff x\x81"s},
                    RoundTripCase{"NulBytes", "a\0b\0\0c\0"s},
                    RoundTripCase{"Pictograms", "\xf8\x9f\xf8\xa0<br>\xf9\x40"},
                    RoundTripCase{"DuplicateCodes", "\x87\x54\xfa\x4a\xed\x40\xfa\x5c"},
                    RoundTripCase{"JapaneseText", "\x82\xa0\x82\xa2\x83\x65\x83\x58\x83\x67 \xb1\xb2\xb3"},
                    RoundTripCase{"MarkupWithAwkwardBytes",
                                  "<%@ page \x85\x40 %>\n<p a=\"\x81\x7f\">\0&#63647;\xf8\x9f</p>\r"
                                  "<!-- \x87\x54\xfa\x4a --><%-- \x81\x60 --%>\r\n<%= \xb1\xb2 \x81"s},
                    RoundTripCase{"UnterminatedScriptlet", "<p>\r\n<% open \x00\r\r\n<b>\x82\xa0</b>\n"s},
                    RoundTripCase{"Empty", ""}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// 1048575 bytes is one below 1 MiB and still opens; the next test shows that 1048576 does not.
// With plain ASCII the control's length and the encoded size are the same number.
TEST_F(WindowTest, PageOfTheLargestSizeOpens) {
  const std::string bytes(1048575, 'a');
  ASSERT_EQ(manager->OpenPage(WriteFile("max.jsp", bytes)), Open::Opened);
  EXPECT_EQ(Editor()->GetLength(), 1048575);
  EXPECT_EQ(Editor()->EncodedSize(), 1048575u);
}

TEST_F(WindowTest, PageOneByteTooLargeGivesItsMessageAndAnEmptyUntitledPage) {
  // A page is open first, so that the checks at the end show it being replaced by an empty one,
  // not merely a window that was empty all along.
  ASSERT_EQ(manager->OpenPage(WriteFile("small.jsp", "text")), Open::Opened);
  dialogs.ThenReturn(wxID_OK);
  // Failed means that the old page is already gone, unlike NotOpened for a missing file, where the
  // old page stays.
  EXPECT_EQ(manager->OpenPage(WriteFile("big.jsp", std::string(1048576, 'a'))), Open::Failed);
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].message, U("ﾌｧｲﾙが大きすぎて開けません。"));
  EXPECT_EQ(dialogs.records[0].title, "Velmora");
  EXPECT_TRUE(dialogs.records[0].style & wxICON_EXCLAMATION);
  EXPECT_EQ(Page()->GetTitle(), U("無題"));
  EXPECT_TRUE(Page()->GetPath().empty());
  EXPECT_EQ(Editor()->GetLength(), 0);
}

TEST_F(WindowTest, MissingFileLeavesTheCurrentPageAsItWas) {
  Type("kept");
  const std::string missing = Scratch() + "/missing.jsp";
  dialogs.ThenReturn(wxID_NO);  // the save prompt comes before the file is opened
  dialogs.ThenReturn(wxID_OK);
  EXPECT_EQ(manager->OpenPage(missing), Open::NotOpened);
  // The first record is the save prompt, the second the message about the missing file.
  ASSERT_EQ(dialogs.records.size(), 2u);
  EXPECT_EQ(dialogs.records[1].message, wxString::FromUTF8(missing + " が見つかりませんでした。"));
  // Answering No to the prompt does not clear the page by itself: as the open came to nothing, the
  // text and its modified state survive.
  EXPECT_EQ(PageBytes(Editor()), "kept");
  EXPECT_TRUE(Page()->IsModified());
}

TEST_F(WindowTest, ThePageAlreadyOpenIsNeitherReadAgainNorAskedAbout) {
  const std::string path = WriteFile("page.jsp", "on disk");
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  Type("typed ");
  // The same file spelled three ways: plain, in quotation marks, and with a "./" step. Paths must
  // be brought to one form before they are compared, or the later two would load the page again
  // and lose the typed text.
  for (const std::string& same : {path, "\"" + path + "\"", Scratch() + "/./page.jsp"})
    EXPECT_EQ(manager->OpenPage(same), Open::AlreadyOpen) << same;
  EXPECT_EQ(PageBytes(Editor()), "typed on disk");
  EXPECT_TRUE(Page()->IsModified());
}

// The file name literal is broken after \x83 because the letter e that follows is a hex digit and
// would otherwise be taken into the escape.
TEST_F(WindowTest, APageNamedInShiftJisOpensAndSavesUnderItsOwnBytes) {
  // "テスト.jsp" as Shift-JIS bytes: no UTF-8 at all.
  const std::string path = WriteFile("\x83" "e\x83X\x83g.jsp", "on disk");
  const wxString named = ui::PathFromFileSystem(path);
  // The two conversions must undo each other byte for byte, or a save would go to a different name
  // from the one opened.
  EXPECT_EQ(ui::FileSystemPath(named), path);
  ASSERT_EQ(manager->OpenPage(named), Open::Opened);
  EXPECT_EQ(PageBytes(Editor()), "on disk");
  EXPECT_EQ(manager->OpenPage(named), Open::AlreadyOpen);
  Type("typed ");
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "typed on disk");
  EXPECT_FALSE(Page()->IsModified());
  // A save under a converted name would leave a second file beside the first, which the check of
  // the contents alone would not show.
  for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
    EXPECT_TRUE(entry.is_directory() || entry.path().string() == path) << "no other file: " << entry.path();
}

TEST_F(WindowTest, AFileWhoseNameDiffersOnlyInCaseIsAnotherPageHere) {
  // This file system tells letter case apart: Page.jsp and page.jsp are two files.
  const std::string lower = WriteFile("page.jsp", "lower");
  const std::string upper = WriteFile("PAGE.jsp", "upper");
  ASSERT_EQ(manager->OpenPage(lower), Open::Opened);
  EXPECT_EQ(manager->OpenPage(upper), Open::Opened);
  EXPECT_EQ(PageBytes(Editor()), "upper");
  // These paths need not exist: the answer comes from the names.
  EXPECT_TRUE(ui::IsSamePage("/a/B.jsp", "/a/B.jsp"));
  EXPECT_FALSE(ui::IsSamePage("/a/b.jsp", "/a/c.jsp"));
}

TEST_F(WindowTest, OpenDialogOffersThePageFilterFirstAndOpensTheChosenFile) {
  const std::string path = WriteFile("chosen.jsp", "chosen");
  dialogs.ThenChooseFile(path);
  manager->FileOpen();
  ASSERT_EQ(dialogs.records.size(), 1u);
  const DialogRecord& open = dialogs.records[0];
  EXPECT_EQ(open.title, U("開く"));
  EXPECT_EQ(open.wildcard, U("jsp File (*.jsp)|*.jsp|すべてのﾌｧｲﾙ (*.*)|*.*"));
  // Index 0 is the first pair in the wildcard, the *.jsp one.
  EXPECT_EQ(open.filterIndex, 0);
  EXPECT_TRUE(open.style & wxFD_FILE_MUST_EXIST);
  EXPECT_EQ(PageBytes(Editor()), "chosen");
}

TEST_F(WindowTest, SavingAnUntitledPageProposesItsTitleWithTheExtension) {
  Type("x");
  dialogs.ThenReturn(wxID_CANCEL);
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 1u);
  const DialogRecord& save = dialogs.records[0];
  EXPECT_EQ(save.title, U("名前を付けて保存"));
  // For a file dialog the record's message holds the proposed file name.
  EXPECT_EQ(save.message, U("無題.jsp"));
  EXPECT_EQ(save.wildcard, U("jsp File (*.jsp)|*.jsp|すべてのﾌｧｲﾙ (*.*)|*.*"));
  EXPECT_TRUE(save.style & wxFD_OVERWRITE_PROMPT);
  EXPECT_TRUE(Page()->IsModified()) << "a cancelled save saves nothing";
}

TEST_F(WindowTest, ProposedNameIsCutBeforeTheFirstSpecialCharacter) {
  // Each title has one special character after the a, so what remains is "a", to which the
  // extension is added.
  for (const char* title : {"a b", "a#b", "a%b", "a;b", "a/b", "a\\b"}) {
    Page()->SetTitle(title);
    EXPECT_EQ(Page()->ProposedSaveName(), "a.jsp") << title;
  }
}

TEST_F(WindowTest, ANameTypedWithoutExtensionGetsThePageExtension) {
  Type("x");
  dialogs.ThenChooseFile(Scratch() + "/typed");
  // The name chosen was "typed"; the file written and the page's title both carry the added
  // extension.
  SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(ReadFile(Scratch() + "/typed.jsp"), "x");
  EXPECT_EQ(Page()->GetTitle(), "typed.jsp");
}

TEST_F(WindowTest, TypedLineBreaksAreSavedAsCarriageReturnLineFeed) {
  // Typed breaks become CR LF, while those of a loaded file stay as they were, as the round trip
  // cases show.
  Type("one\ntwo\n");
  EXPECT_TRUE(Page()->IsModified());
  // The asterisk in front marks a modified page and goes away with the save.
  EXPECT_EQ(frame->GetTitle(), U("*無題 - Velmora"));
  const std::string path = Scratch() + "/typed.jsp";
  dialogs.ThenChooseFile(path);
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "one\r\ntwo\r\n");
  EXPECT_FALSE(Page()->IsModified());
  EXPECT_EQ(frame->GetTitle(), "typed.jsp - Velmora");
  // A page with a path saves there without asking.
  Type("three");
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "one\r\ntwo\r\nthree");
}

TEST_F(WindowTest, SavingOverAFileChangedByAnotherProgramAsksFirst) {
  const std::string path = WriteFile("page.jsp", "mine");
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  Type("typed ");
  // Written behind the editor's back, after the page was loaded and before it is saved.
  WriteFile("page.jsp", "changed elsewhere");
  dialogs.ThenReturn(wxID_NO);
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_TRUE(dialogs.records[0].message.StartsWith(wxString::FromUTF8(path + " は、ほかのﾌﾟﾛｸﾞﾗﾑで変更されています。")))
      << dialogs.records[0].message;
  // No leaves the other program's text on disk and the page modified, so the next save asks again.
  EXPECT_EQ(ReadFile(path), "changed elsewhere");
  EXPECT_TRUE(Page()->IsModified());
  dialogs.ThenReturn(wxID_YES);
  SendCommand(ID_FILE_SAVE);
  // After Yes the editor's text replaces the whole file; nothing of the other program's version is
  // merged in.
  EXPECT_EQ(ReadFile(path), "typed mine");
  // Its own save is no change by another program.
  Type("again ");
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "typed again mine");
}

TEST_F(WindowTest, SavingAReadOnlyOrVanishedFileAsksForANewName) {
  const std::string path = WriteFile("page.jsp", "old");
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  Type("new ");
  // Takes away write permission, so the save cannot go to this path and a file dialog comes up
  // instead.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  dialogs.ThenReturn(wxID_CANCEL);
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "old");
  // Removing a file needs write permission on its folder, not on the file, so this works although
  // the file is read-only.
  std::filesystem::remove(path);
  dialogs.ThenReturn(wxID_CANCEL);
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 2u);
  for (const DialogRecord& record : dialogs.records) {
    // Both cases must lead to the file dialog, not to a message box.
    EXPECT_EQ(record.kind, "file");
    EXPECT_EQ(record.message, "page.jsp") << "the page's own name is proposed";
  }
}

TEST_F(WindowTest, NewPageOnAModifiedPageAsksAndCancelKeepsTheText) {
  Type("unsaved");
  dialogs.ThenReturn(wxID_CANCEL);
  manager->FileNew();
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].message, U("無題 への変更を保存しますか?"));
  EXPECT_EQ(dialogs.records[0].title, "Velmora");
  EXPECT_TRUE(dialogs.records[0].style & wxCANCEL);
  EXPECT_EQ(PageBytes(Editor()), "unsaved");
  EXPECT_TRUE(Page()->IsModified());
}

TEST_F(WindowTest, SavePromptNoDropsTheChangesAndYesSavesFirst) {
  Type("dropped");
  dialogs.ThenReturn(wxID_NO);
  manager->FileNew();
  // After No the new page is empty and unmodified, so the typing below starts from a clean state.
  EXPECT_EQ(Editor()->GetLength(), 0);
  EXPECT_FALSE(Page()->IsModified());

  Type("saved");
  const std::string path = Scratch() + "/saved.jsp";
  // Two answers for one open: Yes to the prompt, then a file name, because the untitled page has
  // no path to save to.
  dialogs.ThenReturn(wxID_YES);
  dialogs.ThenChooseFile(path);
  const std::string other = WriteFile("other.jsp", "other");
  EXPECT_EQ(manager->OpenPage(other), Open::Opened);
  EXPECT_EQ(ReadFile(path), "saved");
  EXPECT_EQ(PageBytes(Editor()), "other");
  // This record is the prompt from the first half of the test, raised by the new page command.
  EXPECT_EQ(dialogs.records[0].message, U("無題 への変更を保存しますか?"));
}

TEST_F(WindowTest, SavePromptNamesTheFileAndACancelledSaveCancelsTheOpen) {
  const std::string path = WriteFile("named.jsp", "a");
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  Type("b");
  std::filesystem::remove(path);  // its save needs a new name
  dialogs.ThenReturn(wxID_YES);
  // Cancelling the file dialog must stop the whole open, not just the save; going on would lose
  // the text that the user asked to keep.
  dialogs.ThenReturn(wxID_CANCEL);
  EXPECT_EQ(manager->OpenPage(WriteFile("next.jsp", "next")), Open::Cancelled);
  EXPECT_EQ(dialogs.records[0].message, U("named.jsp への変更を保存しますか?"));
  // The caret is at the start after an open, so the typed b stands before the a.
  EXPECT_EQ(PageBytes(Editor()), "ba");
}

}  // namespace
}  // namespace velmora::test

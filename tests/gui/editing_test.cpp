// The editing commands, their enabling rules, the size limit while typing and pasting, and
// characters that code page 932 cannot hold.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <gtk/gtk.h>

#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "ui/document/FindReplace.h"
#include "platform/PageFile.h"
#include "res/resource.h"

namespace velmora::test {
namespace {

using Open = ui::PageDocManager::OpenResult;

// Changes the text by typing, clipboard commands, undo and replacing, and checks that the editor's
// count of encoded bytes, its size limit and the state of the commands keep up. The control holds
// UTF-8 while the limit and the saved file are in code page 932 bytes, so positions and sizes
// differ for Japanese text. Text that cannot be encoded may be typed, but it is marked and blocks
// saving.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// The clipboard takes ownership of the data object, so it is not deleted here. A failed assertion
// leaves only this helper; the calling test goes on.
void SetClipboardText(const wxString& text) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
}

TEST_F(WindowTest, TypingStopsAtTheLimitOfTheEncodedPage) {
  // Leaves room for two bytes, which is one double-byte character.
  ASSERT_EQ(manager->OpenPage(WriteFile("full.jsp", std::string(kMaxPageBytes - 2, 'a'))), Open::Opened);
  Editor()->DocumentEnd();
  Type(U("あ"));  // two bytes: fits exactly
  EXPECT_EQ(Editor()->EncodedSize(), kMaxPageBytes);
  // With no byte left, one-byte, two-byte and line break input must each be refused.
  Type("b");
  Type(U("い"));
  Type("\n");
  EXPECT_EQ(Editor()->EncodedSize(), kMaxPageBytes);
  const std::string bytes = PageBytes(Editor());
  EXPECT_EQ(bytes.size(), kMaxPageBytes);
  // The last character is still the one that fitted, so nothing later pushed it out or cut it in
  // half.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x82\xa0");
  // Text that goes in some other way is refused as well.
  Editor()->InsertText(0, "z");
  EXPECT_EQ(PageBytes(Editor()).size(), kMaxPageBytes);
}

TEST_F(WindowTest, PasteThatWouldNotFitChangesNothingAndOneThatFitsGoesIn) {
  ASSERT_EQ(manager->OpenPage(WriteFile("full.jsp", std::string(kMaxPageBytes - 2, 'a'))), Open::Opened);
  SetClipboardText("xyz");
  // Has the editor look at the clipboard now, so the check below need not wait for an event.
  Editor()->RefreshClipboardState();
  // Paste is offered although three bytes will not fit in two: the size is judged only when the
  // command runs.
  EXPECT_TRUE(IsEnabled(ID_EDIT_PASTE));
  Editor()->SetSelection(0, 0);
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(Editor()->EncodedSize(), kMaxPageBytes - 2);
  EXPECT_FALSE(Page()->IsModified());
  // One byte goes and three come, a net growth of two, which reaches the limit exactly.
  Editor()->SetSelection(0, 1);  // replacing one byte by three fits
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(Editor()->EncodedSize(), kMaxPageBytes);
  EXPECT_EQ(PageBytes(Editor()).substr(0, 4), "xyza");
  EXPECT_TRUE(Page()->IsModified());
}

TEST_F(WindowTest, EncodedSizeFollowsEveryKindOfChange) {
  Type(U("ｱいう\nabc"));
  // The first character takes three bytes of UTF-8, and so does each of the two selected, hence 3
  // to 9.
  Editor()->SetSelection(3, 9);  // "いう": positions are bytes of the control's UTF-8
  SendCommand(ID_EDIT_CUT);
  SendCommand(ID_EDIT_UNDO);
  Editor()->SetSelection(0, 0);
  Type(U("漢"));
  SendCommand(ID_EDIT_UNDO);
  // Called on the editor directly, because the redo command has no handler.
  Editor()->Redo();
  View()->GetFindReplace().ReplaceAll("b", U("ぶぶ"), false);
  // The running count must equal a fresh encoding of the text; here both are 15 bytes, with the
  // line break counted as two.
  EXPECT_EQ(Editor()->EncodedSize(), PageBytes(Editor()).size());
  EXPECT_EQ(PageBytes(Editor()), "\x8a\xbf\xb1\x82\xa2\x82\xa4\r\na\x82\xd4\x82\xd4" "c");
  EXPECT_TRUE(Page()->IsModified());
}

TEST_F(WindowTest, EncodedSizeCountsNulBytesInEditedText) {
  // The length is given because the literal contains NUL bytes and would otherwise end after the
  // a.
  ASSERT_EQ(manager->OpenPage(WriteFile("nul.jsp", std::string("a\0b\0\0c\x82\xa0", 8))), Open::Opened);
  Editor()->SetSelection(1, 5);
  SendCommand(ID_EDIT_CUT);
  SendCommand(ID_EDIT_UNDO);
  Editor()->SetSelection(0, 3);
  Editor()->Clear();
  EXPECT_EQ(Editor()->EncodedSize(), PageBytes(Editor()).size());
  // Each NUL takes one position, so clearing 0 to 3 removes the a, the first NUL and the b.
  EXPECT_EQ(PageBytes(Editor()), std::string("\0\0c\x82\xa0", 5));
}

TEST_F(WindowTest, EditCommandsAreEnabledByTheirRules) {
  EXPECT_FALSE(IsEnabled(ID_EDIT_UNDO));
  EXPECT_FALSE(IsEnabled(ID_EDIT_CUT));
  EXPECT_FALSE(IsEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(IsEnabled(ID_EDIT_FIND));
  EXPECT_FALSE(IsEnabled(ID_EDIT_REPLACE));
  EXPECT_FALSE(IsEnabled(ID_EDIT_SELECT_ALL));
  Type("text");
  EXPECT_TRUE(IsEnabled(ID_EDIT_UNDO));
  // Text alone is enough for find, replace and select all; cut and copy also need a selection.
  EXPECT_FALSE(IsEnabled(ID_EDIT_COPY));
  EXPECT_TRUE(IsEnabled(ID_EDIT_FIND));
  EXPECT_TRUE(IsEnabled(ID_EDIT_REPLACE));
  EXPECT_TRUE(IsEnabled(ID_EDIT_SELECT_ALL));
  SendCommand(ID_EDIT_SELECT_ALL);
  EXPECT_TRUE(IsEnabled(ID_EDIT_CUT));
  EXPECT_TRUE(IsEnabled(ID_EDIT_COPY));
  SendCommand(ID_EDIT_COPY);
  EXPECT_TRUE(IsEnabled(ID_EDIT_PASTE));
}

// The paste command follows the clipboard as its owner changes, without the editor asking.
TEST_F(WindowTest, PasteIsOfferedWhileTheClipboardHoldsTextWhoeverPutItThere) {
  // Uses GTK's clipboard directly, past wx, so the editor has to notice the change by itself.
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  const auto pasteOfferedWithin10s = [&](bool offered) {
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    // Changes of owner arrive as events, so the loop keeps pumping them and stops as soon as the
    // state is right; the ten seconds only bound a failure.
    while (IsEnabled(ID_EDIT_PASTE) != offered && g_get_monotonic_time() < deadline) {
      Pump();
      g_usleep(5000);
    }
    return IsEnabled(ID_EDIT_PASTE) == offered;
  };
  gtk_clipboard_set_text(clipboard, "from elsewhere", -1);
  EXPECT_TRUE(pasteOfferedWithin10s(true));
  gtk_clipboard_clear(clipboard);
  EXPECT_TRUE(pasteOfferedWithin10s(false));
}

TEST_F(WindowTest, ClipboardCommandsAndUndoWork) {
  Type("abc");
  Editor()->SetSelection(0, 1);
  SendCommand(ID_EDIT_CUT);
  EXPECT_EQ(PageBytes(Editor()), "bc");
  Editor()->SetSelection(2, 2);
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(Editor()), "bca");
  SendCommand(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(Editor()), "bc");
  SendCommand(ID_EDIT_REDO);  // F4: nothing handles it
  EXPECT_EQ(PageBytes(Editor()), "bc");
}

TEST_F(WindowTest, OpeningAPageLeavesNothingToUndo) {
  ASSERT_EQ(manager->OpenPage(WriteFile("page.jsp", "page")), Open::Opened);
  EXPECT_FALSE(IsEnabled(ID_EDIT_UNDO));
  SendCommand(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(Editor()), "page");
}

TEST_F(WindowTest, UnencodableCharactersAreMarkedAsTheyArrive) {
  Type(U("a😀b"));
  Pump();
  // The a takes position 0, so the emoji starts at 1; its four UTF-8 bytes put the b at the last
  // position.
  const int emoji = 1;
  EXPECT_NE(Editor()->IndicatorValueAt(ui::PageEditor::kUnencodableIndicator, emoji), 0);
  EXPECT_EQ(Editor()->IndicatorValueAt(ui::PageEditor::kUnencodableIndicator, 0), 0);
  EXPECT_EQ(Editor()->IndicatorValueAt(ui::PageEditor::kUnencodableIndicator, Editor()->GetLength() - 1), 0);
}

TEST_F(WindowTest, UnencodableTextIsNeverSavedAndTheUserIsShownWhere) {
  Type(U("x\n한y"));
  const std::string path = Scratch() + "/page.jsp";
  // The file name is asked for first and the warning comes after it, so the answers are queued in
  // that order.
  dialogs.ThenChooseFile(path);
  dialogs.ThenReturn(wxID_OK);
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 2u);
  const wxString& warning = dialogs.records[1].message;
  EXPECT_TRUE(warning.StartsWith(U("2 行目の文字 '한' は Shift-JIS で保存できません。"))) << warning;
  // The text must be found encodable before the file is created, or an empty or partial file would
  // be left.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(Page()->IsModified());
  // The offending character is selected, which is why the cut below removes just that one.
  EXPECT_EQ(Editor()->GetSelectedText(), U("한"));
  // Once the character is gone the page saves.
  SendCommand(ID_EDIT_CUT);
  dialogs.ThenChooseFile(path);
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "x\r\ny");
}

TEST_F(WindowTest, ClosingWithUnencodableTextAndYesToSaveKeepsTheWindow) {
  Type(U("😀"));
  dialogs.ThenReturn(wxID_YES);
  dialogs.ThenChooseFile(Scratch() + "/page.jsp");
  dialogs.ThenReturn(wxID_OK);
  // The user agreed to save and the save failed, so the close is vetoed; otherwise the text would
  // be lost.
  EXPECT_FALSE(frame->Close());
  Pump();
  EXPECT_TRUE(frame->IsShown());
  EXPECT_TRUE(Page()->IsModified());
}

// The control offers selected text as the X primary selection, through wx's clipboard, which
// keeps that copy for as long as the selection is ours.
TEST_F(WindowTest, TheEditorGivesUpThePrimarySelectionWhenItCloses) {
  Type("abc def");
  Editor()->SetSelection(0, 3);
  Pump();
  ASSERT_NE(gdk_selection_owner_get(GDK_SELECTION_PRIMARY), nullptr) << "the selection is offered";
  // Marks the page as unmodified so that closing raises no save prompt.
  Page()->Modify(false);
  frame->Close(true);
  // A closed frame is destroyed later, from the event loop, so the editor is gone only after this.
  Pump();
  // The window no longer exists, and the fixture's pointer to it would dangle.
  frame = nullptr;
  EXPECT_EQ(gdk_selection_owner_get(GDK_SELECTION_PRIMARY), nullptr);
}

}  // namespace
}  // namespace velmora::test

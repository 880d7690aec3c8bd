// Find and replace in the window: replacing, repeating the last search, and the modeless dialogs.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/fdrepdlg.h>
#include <wx/translation.h>

#include <string>

#include "WindowFixture.h"
#include "platform/PageFile.h"
#include "res/resource.h"
#include "ui/document/FindReplace.h"

namespace velmora::test {
namespace {

// The match at 4 to 7 is the last one, so a downward search runs off the end. It has to return
// false without wrapping round to the match at 0, and must keep the old selection.
TEST_F(WindowTest, NoMatchLeavesTheSelectionWhereItWas) {
  Type("abc abc");
  Editor()->SetSelection(4, 7);
  ui::FindReplace& find = View()->GetFindReplace();
  EXPECT_FALSE(find.FindNext("abc", true, false));
  EXPECT_EQ(Editor()->GetSelectionStart(), 4);
  EXPECT_EQ(Editor()->GetSelectionEnd(), 7);
  // With the second argument false the search goes up from the selection and reaches the match at
  // 0.
  EXPECT_TRUE(find.FindNext("abc", false, false));
  EXPECT_EQ(Editor()->GetSelectionStart(), 0);
}

TEST_F(WindowTest, ReplaceReplacesAMatchingSelectionThenFindsTheNext) {
  Type("cat cat cat");
  ui::FindReplace& find = View()->GetFindReplace();
  // Typing leaves the caret behind the last "cat"; from 0 the first call finds 0 to 3, which is
  // the selection the second call then replaces.
  Editor()->SetSelection(0, 0);
  EXPECT_TRUE(find.Replace("cat", "dog", false));  // no match selected: only finds
  EXPECT_EQ(PageBytes(Editor()), "cat cat cat");
  EXPECT_EQ(Editor()->GetSelectionStart(), 0);
  EXPECT_TRUE(find.Replace("cat", "dog", false));
  EXPECT_EQ(PageBytes(Editor()), "dog cat cat");
  EXPECT_EQ(Editor()->GetSelectionStart(), 4);
  EXPECT_EQ(Editor()->GetSelectionEnd(), 7);
}

// The caret at 2 leaves the "a" at 0 out, so those at 2, 4 and 6 are replaced. "A" finds them
// because the last argument, false, ignores case, and the longer "bb" must not throw the later
// matches off.
TEST_F(WindowTest, ReplaceAllGoesFromTheSelectionToTheEndAsOneUndo) {
  Type("a-a-a-a");
  Editor()->SetSelection(2, 2);
  EXPECT_EQ(View()->GetFindReplace().ReplaceAll("A", "bb", false), 3);
  EXPECT_EQ(PageBytes(Editor()), "a-bb-bb-bb");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString::FromUTF8("3 件置換しました"));
  SendCommand(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(Editor()), "a-a-a-a");
}

// The page starts 5 bytes below the limit, and each "x" turned into "yyy" adds 2, so all five
// would end 5 bytes above it. Two replacements would still fit, yet none may be made: the result
// is 0, the page stays unmodified and the status bar shows no count.
TEST_F(WindowTest, ReplaceAllThatWouldOverflowThePageChangesNothing) {
  ASSERT_EQ(manager->OpenPage(WriteFile("big.jsp", std::string(kMaxPageBytes - 10, 'a') + "xxxxx")),
            ui::PageDocManager::OpenResult::Opened);
  Editor()->SetSelection(0, 0);
  EXPECT_EQ(View()->GetFindReplace().ReplaceAll("x", "yyy", true), 0);
  EXPECT_EQ(PageBytes(Editor()).substr(kMaxPageBytes - 10), "xxxxx");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString::FromUTF8("ﾚﾃﾞｨ"));
  EXPECT_FALSE(Page()->IsModified());
}

// The search selects 0 to 2, and repeating it goes on from there to the match at 3.
TEST_F(WindowTest, RepeatLastSearchNeedsASearchFirst) {
  Type("ab ab ab");
  EXPECT_FALSE(View()->RepeatLastSearch());
  Editor()->SetSelection(0, 0);
  View()->GetFindReplace().FindNext("ab", true, true);
  EXPECT_TRUE(View()->RepeatLastSearch());
  EXPECT_EQ(Editor()->GetSelectionStart(), 3);
}

TEST_F(WindowTest, OneDialogAtATimeStartingWithTheSelectionsFirstLine) {
  Type("first line\nsecond");
  Editor()->SetSelection(6, 14);  // "line\r\nse"
  SendCommand(ID_EDIT_FIND);
  wxFindReplaceDialog* findDialog = View()->GetFindReplace().GetDialog();
  ASSERT_NE(findDialog, nullptr);
  // The selection runs over the line break into "second", but only the part before the break
  // becomes the search text.
  EXPECT_EQ(findDialog->GetData()->GetFindString(), "line");
  EXPECT_FALSE(findDialog->HasFlag(wxFR_REPLACEDIALOG));
  EXPECT_TRUE(findDialog->HasFlag(wxFR_NOWHOLEWORD));
  // The flag alone does not tell what the user sees, so the check boxes on show are compared with
  // wx's own label in the current language.
  for (wxWindow* child : findDialog->GetChildren()) {
    if (auto* box = dynamic_cast<wxCheckBox*>(child); box && box->IsShown()) {
      EXPECT_NE(box->GetLabel(), wxGetTranslation("Whole word")) << "the whole-word option is hidden";
    }
  }
  SendCommand(ID_EDIT_FIND);
  EXPECT_EQ(View()->GetFindReplace().GetDialog(), findDialog) << "the same kind comes to the front";
  SendCommand(ID_EDIT_REPLACE);
  // wx destroys a top-level window only once events are processed, so the closed dialog is gone
  // after this. From here on findDialog serves as an address to look up and must not be
  // dereferenced.
  Pump();
  wxFindReplaceDialog* replaceDialog = View()->GetFindReplace().GetDialog();
  ASSERT_NE(replaceDialog, nullptr);
  EXPECT_TRUE(replaceDialog->HasFlag(wxFR_REPLACEDIALOG));
  EXPECT_EQ(wxTopLevelWindows.IndexOf(findDialog), wxNOT_FOUND) << "asking for the other kind closes the open one";
}

TEST_F(WindowTest, TheDialogsFindButtonSearchesTheEditor) {
  Type("one two two");
  Editor()->SetSelection(0, 0);
  SendCommand(ID_EDIT_FIND);
  wxFindReplaceDialog* dialog = View()->GetFindReplace().GetDialog();
  ASSERT_NE(dialog, nullptr);
  // The event goes to the dialog's own handler, as a press of its button would send it. The same
  // object then serves as Find Next with its text and flags unchanged, moving from the match at 4
  // to the one at 8.
  wxFindDialogEvent event(wxEVT_FIND, dialog->GetId());
  event.SetEventObject(dialog);
  event.SetFindString("two");
  event.SetFlags(wxFR_DOWN);
  dialog->GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(Editor()->GetSelectionStart(), 4);
  event.SetEventType(wxEVT_FIND_NEXT);
  dialog->GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(Editor()->GetSelectionStart(), 8);
}

}  // namespace
}  // namespace velmora::test

// Find and replace: where a search starts and stops, replacing, and the modeless dialogs.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/fdrepdlg.h>
#include <wx/translation.h>

#include <optional>
#include <string>

#include "WindowFixture.h"
#include "platform/PageFile.h"
#include "res/resource.h"
#include "ui/EditorSearch.h"
#include "ui/FindReplace.h"

namespace velmora::test {
namespace {

using ui::TextRange;

struct SearchCase {
  const char* name;
  std::string text;
  std::string pattern;
  std::size_t selStart, selEnd;
  bool down, matchCase;
  std::optional<TextRange> expected;
};

// Named in test output by its name, not by its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsFromTheSelection) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(ui::FindFromSelection(c.text, c.pattern, c.selStart, c.selEnd, c.down, c.matchCase), c.expected);
}

// "ア" is E3 82 A2 and "ａ" (full-width) EF BD 81: neither folds, and no match starts inside one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTest,
    testing::Values(
        SearchCase{"DownFindsAMatchAtTheSelectionStart", "abcabc", "abc", 0, 0, true, false, TextRange{0, 3}},
        SearchCase{"DownSkipsTheSelectionWhenItIsAMatch", "abcabc", "abc", 0, 3, true, false, TextRange{3, 6}},
        SearchCase{"DownFindsOverlappingMatchesOneByOne", "aaa", "aa", 0, 2, true, true, TextRange{1, 3}},
        SearchCase{"DownDoesNotWrapAround", "abcabc", "abc", 3, 6, true, false, std::nullopt},
        SearchCase{"UpFindsTheLastMatchBeforeTheSelection", "abcabcabc", "abc", 6, 9, false, false, TextRange{3, 6}},
        SearchCase{"UpDoesNotWrapAround", "abcabc", "abc", 0, 3, false, false, std::nullopt},
        SearchCase{"CaseIgnoredForSingleByteLetters", "xABCx", "abc", 0, 0, true, false, TextRange{1, 4}},
        SearchCase{"MatchCaseTellsThemApart", "xABCxabc", "abc", 0, 0, true, true, TextRange{5, 8}},
        SearchCase{"FullWidthLettersNeverFold", "\xef\xbc\xa1", "\xef\xbd\x81", 0, 0, true, false, std::nullopt},
        SearchCase{"NoMatchInsideAMultiByteCharacter", "\xe3\x82\xa2\xe3\x82\xa2", "\xa2\xe3", 0, 0, true, true,
                   std::nullopt},
        SearchCase{"JapaneseMatch", "\xe3\x81\x82\xe3\x82\xa2\xe3\x81\x82", "\xe3\x82\xa2", 0, 0, true, false,
                   TextRange{3, 6}},
        SearchCase{"EmptyPatternFindsNothing", "abc", "", 0, 0, true, false, std::nullopt}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(SearchText, FirstLineOfTheSelection) {
  EXPECT_EQ(ui::FirstLineOf("one\r\ntwo"), "one");
  EXPECT_EQ(ui::FirstLineOf("one\rtwo"), "one");
  EXPECT_EQ(ui::FirstLineOf("one"), "one");
}

TEST_F(WindowTest, NoMatchLeavesTheSelectionWhereItWas) {
  Type("abc abc");
  Editor()->SetSelection(4, 7);
  ui::FindReplace& find = View()->GetFindReplace();
  EXPECT_FALSE(find.FindNext("abc", true, false));
  EXPECT_EQ(Editor()->GetSelectionStart(), 4);
  EXPECT_EQ(Editor()->GetSelectionEnd(), 7);
  EXPECT_TRUE(find.FindNext("abc", false, false));
  EXPECT_EQ(Editor()->GetSelectionStart(), 0);
}

TEST_F(WindowTest, ReplaceReplacesAMatchingSelectionThenFindsTheNext) {
  Type("cat cat cat");
  ui::FindReplace& find = View()->GetFindReplace();
  Editor()->SetSelection(0, 0);
  EXPECT_TRUE(find.Replace("cat", "dog", false));  // no match selected: only finds
  EXPECT_EQ(PageBytes(Editor()), "cat cat cat");
  EXPECT_EQ(Editor()->GetSelectionStart(), 0);
  EXPECT_TRUE(find.Replace("cat", "dog", false));
  EXPECT_EQ(PageBytes(Editor()), "dog cat cat");
  EXPECT_EQ(Editor()->GetSelectionStart(), 4);
  EXPECT_EQ(Editor()->GetSelectionEnd(), 7);
}

TEST_F(WindowTest, ReplaceAllGoesFromTheSelectionToTheEndAsOneUndo) {
  Type("a-a-a-a");
  Editor()->SetSelection(2, 2);
  EXPECT_EQ(View()->GetFindReplace().ReplaceAll("A", "bb", false), 3);
  EXPECT_EQ(PageBytes(Editor()), "a-bb-bb-bb");
  SendCommand(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(Editor()), "a-a-a-a");
}

TEST_F(WindowTest, ReplaceAllThatWouldOverflowThePageChangesNothing) {
  ASSERT_EQ(manager->OpenPage(WriteFile("big.jsp", std::string(kMaxPageBytes - 10, 'a') + "xxxxx")),
            ui::PageDocManager::OpenResult::Opened);
  Editor()->SetSelection(0, 0);
  EXPECT_EQ(View()->GetFindReplace().ReplaceAll("x", "yyy", true), 0);
  EXPECT_EQ(PageBytes(Editor()).substr(kMaxPageBytes - 10), "xxxxx");
  EXPECT_FALSE(Page()->IsModified());
}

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
  EXPECT_EQ(findDialog->GetData()->GetFindString(), "line");
  EXPECT_FALSE(findDialog->HasFlag(wxFR_REPLACEDIALOG));
  EXPECT_TRUE(findDialog->HasFlag(wxFR_NOWHOLEWORD));
  for (wxWindow* child : findDialog->GetChildren()) {
    if (auto* box = dynamic_cast<wxCheckBox*>(child); box && box->IsShown()) {
      EXPECT_NE(box->GetLabel(), wxGetTranslation("Whole word")) << "the whole-word option is hidden";
    }
  }
  SendCommand(ID_EDIT_FIND);
  EXPECT_EQ(View()->GetFindReplace().GetDialog(), findDialog) << "the same kind comes to the front";
  SendCommand(ID_EDIT_REPLACE);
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

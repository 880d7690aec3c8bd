// What users expect of any editor, on the real window: line numbers, the caret's place, go to
// line, colouring of tags and JSP blocks, an undo back to the saved text that leaves nothing to
// save, redo, word wrap, the folder of the open dialog, the font dialog's first font and the
// characters that JIS and code page 932 write differently.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/fontdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "ui/document/FindReplace.h"
#include "ui/dialogs/GoToLineDialog.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::test {
namespace {

using Open = ui::PageDocManager::OpenResult;
using namespace std::string_literals;

wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

std::string Lines(int count) {
  std::string page;
  for (int i = 1; i <= count; ++i) page += "line " + std::to_string(i) + "\r\n";
  return page;
}

wxString CaretPane(CMainFrame* frame) { return frame->GetStatusBar()->GetStatusText(ui::CaretPositionPane()); }

// What the caret's pane shows once it shows `expected`, or after five seconds: the control tells
// of a moved caret when it next draws.
wxString CaretPaneWhenItShows(CMainFrame* frame, const char* expected) {
  const wxString wanted = wxString::FromUTF8(expected);
  const wxLongLong end = wxGetLocalTimeMillis() + 5000;
  while (CaretPane(frame) != wanted && wxGetLocalTimeMillis() < end) {
    wxYield();
    wxMilliSleep(10);
  }
  return CaretPane(frame);
}

// --- Line numbers and the caret's place ------------------------------------------------------

TEST_F(WindowTest, LineNumbersAreShownAndTheirMarginFollowsTheLineCount) {
  EXPECT_TRUE(IsChecked(ID_VIEW_LINE_NUMBERS));
  ASSERT_EQ(manager->OpenPage(WriteFile("short.jsp", Lines(5))), Open::Opened);
  const int two = Editor()->GetMarginWidth(0);
  EXPECT_GT(two, 0);
  ASSERT_EQ(manager->OpenPage(WriteFile("long.jsp", Lines(12000))), Open::Opened);
  const int five = Editor()->GetMarginWidth(0);
  EXPECT_GT(five, two);
  // Measured in the editor's font, the one the numbers are drawn in.
  EXPECT_EQ(Editor()->StyleGetFaceName(wxSTC_STYLE_LINENUMBER), Editor()->StyleGetFaceName(wxSTC_STYLE_DEFAULT));
  EXPECT_EQ(five, Editor()->TextWidth(wxSTC_STYLE_LINENUMBER, "99999") + Editor()->FromDIP(8));
  // Lines typed and deleted move it as well.
  Editor()->SetSelection(0, Editor()->GetLength());
  SendCommand(ID_EDIT_CUT);
  EXPECT_EQ(Editor()->GetMarginWidth(0), two);

  SendCommand(ID_VIEW_LINE_NUMBERS);
  EXPECT_EQ(Editor()->GetMarginWidth(0), 0);
  EXPECT_FALSE(IsChecked(ID_VIEW_LINE_NUMBERS));
  EXPECT_FALSE(GetEditorOption(IDS_SHOW_LINE_NUMBERS));
  SendCommand(ID_VIEW_LINE_NUMBERS);
  EXPECT_EQ(Editor()->GetMarginWidth(0), two);
  EXPECT_TRUE(GetEditorOption(IDS_SHOW_LINE_NUMBERS));
}

TEST_F(WindowTest, LineNumbersCountThePagesLinesNotWrappedRows) {
  ASSERT_EQ(manager->OpenPage(WriteFile("wide.jsp", std::string(4000, 'x') + "\r\nend")), Open::Opened);
  Pump();
  EXPECT_TRUE(IsChecked(ID_VIEW_WORD_WRAP));
  EXPECT_GT(Editor()->WrapCount(0), 1);
  EXPECT_EQ(Editor()->GetLineCount(), 2);
  Editor()->DocumentEnd();
  EXPECT_EQ(CaretPaneWhenItShows(frame, "2 行、4 列"), U("2 行、4 列"));
}

TEST_F(WindowTest, TheCaretsLineAndColumnAreShownInCharacters) {
  EXPECT_EQ(CaretPaneWhenItShows(frame, "1 行、1 列"), U("1 行、1 列"));
  // Half-width katakana and kanji count one each, as a tab does.
  ASSERT_EQ(manager->OpenPage(WriteFile("kana.jsp", "\xb1\xb2\xb3\x93\xfa\x96\x7b\t<p>\r\nab")), Open::Opened);
  Editor()->GotoPos(Editor()->GetLineEndPosition(0));
  EXPECT_EQ(CaretPaneWhenItShows(frame, "1 行、10 列"), U("1 行、10 列"));
  Editor()->GotoPos(Editor()->GetLength() - 1);
  EXPECT_EQ(CaretPaneWhenItShows(frame, "2 行、2 列"), U("2 行、2 列"));
  Type("\n");
  EXPECT_EQ(CaretPaneWhenItShows(frame, "3 行、1 列"), U("3 行、1 列"));
}

// --- Go to line -----------------------------------------------------------------------------

// Answers the go-to-line dialog, shown for real, by typing each of `entries` in turn and pressing
// OK; the dialog records the number it started with in `initial`.
DialogScript::Answer TypeLineNumbers(std::vector<wxString> entries, wxString* initial) {
  return [entries, initial](wxDialog* dialog) {
    auto* goTo = dynamic_cast<ui::GoToLineDialog*>(dialog);
    if (!goTo) return static_cast<int>(wxID_CANCEL);
    *initial = goTo->GetNumberBox()->GetValue();
    goTo->CallAfter([goTo, entries] {
      for (const wxString& entry : entries) {
        if (!goTo->IsModal()) return;
        goTo->GetNumberBox()->SetValue(entry);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(goTo->FindWindow(wxID_OK));
        goTo->GetEventHandler()->ProcessEvent(ok);
      }
    });
    return static_cast<int>(wxID_NONE);  // shown: the typing runs inside its modal loop
  };
}

TEST_F(WindowTest, GoToLinePutsTheCaretAtTheStartOfThatLineInTheMiddleOfTheView) {
  ASSERT_EQ(manager->OpenPage(WriteFile("lines.jsp", Lines(400))), Open::Opened);
  Editor()->GotoLine(2);
  wxString initial;
  dialogs.Then(TypeLineNumbers({"300"}, &initial));
  SendCommand(ID_EDIT_GOTO_LINE);
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].title, U("行へ移動"));
  EXPECT_EQ(initial, "3") << "the dialog starts on the caret's line";
  EXPECT_EQ(Editor()->GetCurrentPos(), Editor()->PositionFromLine(299));
  const int first = Editor()->GetFirstVisibleLine();
  EXPECT_LE(std::abs(299 - first - Editor()->LinesOnScreen() / 2), 1) << first;
  EXPECT_FALSE(Page()->IsModified());

  // A line in view already: the view stays.
  dialogs.Then(TypeLineNumbers({"303"}, &initial));
  SendCommand(ID_EDIT_GOTO_LINE);
  EXPECT_EQ(Editor()->GetCurrentPos(), Editor()->PositionFromLine(302));
  EXPECT_EQ(Editor()->GetFirstVisibleLine(), first);

  // Past the end: the last line.
  dialogs.Then(TypeLineNumbers({U("９９９９")}, &initial));
  SendCommand(ID_EDIT_GOTO_LINE);
  EXPECT_EQ(initial, "303");
  EXPECT_EQ(Editor()->GetCurrentPos(), Editor()->PositionFromLine(Editor()->GetLineCount() - 1));
}

TEST_F(WindowTest, GoToLineRefusesWhatIsNotALineNumberAndStaysOpen) {
  ASSERT_EQ(manager->OpenPage(WriteFile("lines.jsp", Lines(30))), Open::Opened);
  wxString initial;
  dialogs.Then(TypeLineNumbers({"abc", "0", "17"}, &initial));
  dialogs.ThenReturn(wxID_OK);  // "abc"
  dialogs.ThenReturn(wxID_OK);  // "0"
  SendCommand(ID_EDIT_GOTO_LINE);
  ASSERT_EQ(dialogs.records.size(), 3u);
  const wxString refusal = ui::ResourceString(IDP_NOT_A_LINE_NUMBER);
  EXPECT_EQ(dialogs.records[1].message, refusal);
  EXPECT_EQ(dialogs.records[2].message, refusal);
  EXPECT_EQ(Editor()->GetCurrentPos(), Editor()->PositionFromLine(16));

  // Cancel goes nowhere.
  dialogs.ThenReturn(wxID_CANCEL);
  Editor()->GotoPos(0);
  SendCommand(ID_EDIT_GOTO_LINE);
  EXPECT_EQ(Editor()->GetCurrentPos(), 0);
}

// --- Colouring ------------------------------------------------------------------------------

// Where `what` begins in the editor's text (the page is ASCII here: bytes are positions).
int At(ui::PageEditor* editor, const char* what, int from = 0) {
  return static_cast<int>(editor->Utf8Text().find(what, static_cast<std::size_t>(from)));
}

TEST_F(WindowTest, TagsAttributesValuesCommentsEntitiesAndJspBlocksHaveColoursOfTheirOwn) {
  const std::string page =
      "<%@ page contentType=\"text/html\" %>\r\n"
      "<%-- note --%>\r\n"
      "<p class=\"lead\">a&amp;b<!-- comment --></p>\r\n"
      "<%= user.getName() %>\r\n"
      "<% int count = 0; %>\r\n"
      "plain\r\n";
  ASSERT_EQ(manager->OpenPage(WriteFile("marked.jsp", page)), Open::Opened);
  EXPECT_TRUE(IsChecked(ID_VIEW_SYNTAX_COLOURING));
  ui::PageEditor* e = Editor();
  e->Colourise(0, -1);
  struct Part {
    const char* name;
    int pos;
  };
  const Part parts[] = {
      {"tag", At(e, "<p") + 1},
      {"attribute", At(e, "class")},
      {"value", At(e, "\"lead\"")},
      {"entity", At(e, "&amp;")},
      {"comment", At(e, "comment")},
      {"directive", At(e, "page")},
      {"JSP comment", At(e, "note")},
      {"expression", At(e, "user")},
      {"delimiter", At(e, "<%=")},
  };
  const int plain = e->GetStyleAt(At(e, "plain"));
  const wxColour black = e->StyleGetForeground(plain);
  std::set<std::string> looks;
  for (const Part& part : parts) {
    const int style = e->GetStyleAt(part.pos);
    EXPECT_NE(style, plain) << part.name;
    // Each kind looks different: its colour, or the ground it stands on.
    const std::string look = (e->StyleGetForeground(style).GetAsString(wxC2S_HTML_SYNTAX) + "/" +
                              e->StyleGetBackground(style).GetAsString(wxC2S_HTML_SYNTAX)).utf8_string();
    EXPECT_TRUE(looks.insert(look).second) << part.name << " looks like another part: " << look;
    EXPECT_NE(e->StyleGetForeground(style), black) << part.name;
    EXPECT_EQ(e->StyleGetFaceName(style), e->StyleGetFaceName(wxSTC_STYLE_DEFAULT)) << part.name;
    EXPECT_EQ(e->StyleGetSize(style), e->StyleGetSize(wxSTC_STYLE_DEFAULT)) << part.name;
  }
  // A scriptlet reads like an expression.
  EXPECT_EQ(e->StyleGetBackground(e->GetStyleAt(At(e, "count"))), e->StyleGetBackground(e->GetStyleAt(At(e, "user"))));
}

TEST_F(WindowTest, AnUnterminatedScriptletColoursTheRestOfThePage) {
  ASSERT_EQ(manager->OpenPage(WriteFile("open.jsp", "<p>before</p>\r\n<%= open\r\n<p>after</p>\r\n<b>end</b>")),
            Open::Opened);
  ui::PageEditor* e = Editor();
  e->Colourise(0, -1);
  const wxColour script = e->StyleGetBackground(e->GetStyleAt(At(e, "open")));
  EXPECT_NE(script, e->StyleGetBackground(e->GetStyleAt(At(e, "before"))));
  for (const char* later : {"after", "<b>", "end"})
    EXPECT_EQ(e->StyleGetBackground(e->GetStyleAt(At(e, later))), script) << later;
  // Closed, the page after it is markup again.
  e->GotoPos(At(e, "\r\n<p>after"));
  Type(" %>");
  e->Colourise(0, -1);
  EXPECT_NE(e->StyleGetBackground(e->GetStyleAt(At(e, "after"))), script);
}

TEST_F(WindowTest, ColouringTurnedOffLeavesPlainTextAndIsKept) {
  ASSERT_EQ(manager->OpenPage(WriteFile("tags.jsp", "<p class=\"x\">text</p><%= y %>")), Open::Opened);
  SendCommand(ID_VIEW_SYNTAX_COLOURING);
  EXPECT_FALSE(IsChecked(ID_VIEW_SYNTAX_COLOURING));
  EXPECT_FALSE(GetEditorOption(IDS_SYNTAX_COLOURING));
  Editor()->Colourise(0, -1);
  for (int pos = 0; pos < Editor()->GetLength(); ++pos) EXPECT_EQ(Editor()->GetStyleAt(pos), 0) << pos;
  SendCommand(ID_VIEW_SYNTAX_COLOURING);
  Editor()->Colourise(0, -1);
  EXPECT_NE(Editor()->GetStyleAt(1), 0);
  EXPECT_TRUE(GetEditorOption(IDS_SYNTAX_COLOURING));
}

// --- Modified follows the text ---------------------------------------------------------------

TEST_F(WindowTest, UndoingBackToTheSavedTextLeavesNothingToSave) {
  const std::string path = WriteFile("page.jsp", "<p>page</p>");
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  const auto changes = Editor()->ChangeCount();
  Type("x");
  EXPECT_TRUE(Page()->IsModified());
  EXPECT_EQ(frame->GetTitle(), "*page.jsp - Velmora");
  SendCommand(ID_EDIT_UNDO);
  EXPECT_FALSE(Page()->IsModified());
  EXPECT_EQ(frame->GetTitle(), "page.jsp - Velmora");
  EXPECT_GT(Editor()->ChangeCount(), changes + 1) << "the preview still sees every change";
  SendCommand(ID_EDIT_REDO_UNDONE);
  EXPECT_TRUE(Page()->IsModified());
  SendCommand(ID_EDIT_UNDO);

  // After a save the saved text is the one to come back to.
  Type("ab");
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "ab<p>page</p>");
  Type("c");
  SendCommand(ID_EDIT_UNDO);
  EXPECT_FALSE(Page()->IsModified());
  SendCommand(ID_EDIT_UNDO);  // back past the save: away from the saved text again
  EXPECT_TRUE(Page()->IsModified());
  EXPECT_EQ(frame->GetTitle(), "*page.jsp - Velmora");
  SendCommand(ID_EDIT_REDO_UNDONE);
  EXPECT_FALSE(Page()->IsModified());
  // No prompt when the window closes: a dialog here would fail the test.
  EXPECT_TRUE(frame->Close());
  Pump();
  frame = nullptr;
}

TEST_F(WindowTest, TextTypedAndDeletedByHandAsksNothingWhenItEqualsTheFile) {
  ASSERT_EQ(manager->OpenPage(WriteFile("page.jsp", "same")), Open::Opened);
  Editor()->DocumentEnd();
  Type("!");
  Editor()->DeleteBack();
  EXPECT_EQ(PageBytes(Editor()), "same");
  EXPECT_TRUE(frame->Close());  // no prompt
  Pump();
  frame = nullptr;
}

TEST_F(WindowTest, TextThatDiffersFromTheFileStillAsks) {
  ASSERT_EQ(manager->OpenPage(WriteFile("page.jsp", "same")), Open::Opened);
  Type("!");
  dialogs.ThenReturn(wxID_CANCEL);
  EXPECT_FALSE(frame->Close());
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].message, U("page.jsp への変更を保存しますか?"));
  // A new page typed into and emptied again holds nothing to save.
  dialogs.ThenReturn(wxID_NO);
  SendCommand(ID_FILE_NEW);
  Type("x");
  Editor()->DeleteBack();
  EXPECT_TRUE(frame->Close());
  Pump();
  frame = nullptr;
}

TEST_F(WindowTest, RedoIsInTheMenuAndF4StillChangesNothing) {
  EXPECT_FALSE(IsEnabled(ID_EDIT_REDO_UNDONE));
  Type("abc");
  SendCommand(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(Editor()), "");
  EXPECT_TRUE(IsEnabled(ID_EDIT_REDO_UNDONE));
  SendCommand(ID_EDIT_REDO);  // F4
  EXPECT_EQ(PageBytes(Editor()), "");
  SendCommand(ID_EDIT_REDO_UNDONE);
  EXPECT_EQ(PageBytes(Editor()), "abc");
  EXPECT_FALSE(IsEnabled(ID_EDIT_REDO_UNDONE));
}

// --- Word wrap ------------------------------------------------------------------------------

TEST_F(WindowTest, WordWrapCanBeTurnedOffAndIsKept) {
  ASSERT_EQ(manager->OpenPage(WriteFile("wide.jsp", std::string(3000, 'w'))), Open::Opened);
  EXPECT_EQ(Editor()->GetWrapMode(), wxSTC_WRAP_WORD);
  EXPECT_FALSE(Editor()->GetUseHorizontalScrollBar());
  SendCommand(ID_VIEW_WORD_WRAP);
  EXPECT_FALSE(IsChecked(ID_VIEW_WORD_WRAP));
  EXPECT_EQ(Editor()->GetWrapMode(), wxSTC_WRAP_NONE);
  EXPECT_TRUE(Editor()->GetUseHorizontalScrollBar());
  EXPECT_FALSE(GetEditorOption(IDS_WORD_WRAP));
  SendCommand(ID_VIEW_WORD_WRAP);
  EXPECT_EQ(Editor()->GetWrapMode(), wxSTC_WRAP_WORD);
  EXPECT_TRUE(GetEditorOption(IDS_WORD_WRAP));
}

TEST_F(WindowTest, TheEditorStartsWithTheOptionsOfTheProfile) {
  // A second window, as the next start of the program makes it, reads what the first wrote.
  SendCommand(ID_VIEW_LINE_NUMBERS);
  SendCommand(ID_VIEW_SYNTAX_COLOURING);
  SendCommand(ID_VIEW_WORD_WRAP);
  Page()->Modify(false);
  frame->Close(true);
  Pump();
  delete manager;
  manager = new ui::PageDocManager;
  ui::CreatePageTemplate(*manager);
  frame = new CMainFrame;
  ASSERT_TRUE(frame->Create(manager));
  ASSERT_NE(manager->CreateFirstPage(frame->GetEditorPlace()), nullptr);
  EXPECT_FALSE(Editor()->LineNumbersShown());
  EXPECT_FALSE(Editor()->IsColouring());
  EXPECT_FALSE(Editor()->IsWordWrap());
  EXPECT_EQ(Editor()->GetMarginWidth(0), 0);
}

// --- The open dialog's folder and the font dialog's font -------------------------------------

TEST_F(WindowTest, TheOpenDialogStartsInThePagesFolderOrTheOneLastUsed) {
  dialogs.ThenReturn(wxID_CANCEL);
  manager->FileOpen();
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records.back().directory, wxGetCwd()) << "at first, the working directory";

  std::filesystem::create_directories(Scratch() + "/pages");
  ASSERT_EQ(manager->OpenPage(WriteFile("pages/a.jsp", "a")), Open::Opened);
  dialogs.ThenReturn(wxID_CANCEL);
  manager->FileOpen();
  EXPECT_EQ(dialogs.records.back().directory, wxString::FromUTF8(Scratch() + "/pages"));

  // A new page: the folder last used, for opening and for saving alike.
  manager->FileNew();
  dialogs.ThenReturn(wxID_CANCEL);
  manager->FileOpen();
  EXPECT_EQ(dialogs.records.back().directory, wxString::FromUTF8(Scratch() + "/pages"));
  dialogs.ThenReturn(wxID_CANCEL);
  SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(dialogs.records.back().directory, wxString::FromUTF8(Scratch() + "/pages"));
  EXPECT_EQ(dialogs.records.back().message, U("無題.jsp"));
}

TEST_F(WindowTest, TheFontDialogOpensOnTheEditorsFont) {
  wxString family;
  int points = 0;
  dialogs.Then([&](wxDialog* dialog) {
    if (!dynamic_cast<wxFontDialog*>(dialog)) return static_cast<int>(wxID_CANCEL);
    PangoFontDescription* description = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog->GetHandle()));
    if (description) {
      family = wxString::FromUTF8(pango_font_description_get_family(description));
      if (!pango_font_description_get_size_is_absolute(description))
        points = pango_font_description_get_size(description) / PANGO_SCALE;
      pango_font_description_free(description);
    }
    return static_cast<int>(wxID_CANCEL);
  });
  SendCommand(ID_FORMAT_FONT);
  // The profile's "ＭＳ ゴシック" 12 pixels high, which the editor shows as IPAGothic.
  const wxFont& shown = frame->GetEditorFont().GetFont();
  EXPECT_EQ(Editor()->StyleGetFaceName(wxSTC_STYLE_DEFAULT), "IPAGothic");
  EXPECT_EQ(family, "IPAGothic");
  EXPECT_EQ(points, shown.GetPointSize());
}

// --- Text from elsewhere ------------------------------------------------------------------------

void SetClipboardText(const wxString& text) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
}

TEST_F(WindowTest, PastedLookAlikesAreSavedAsCodePage932Writes) {
  const std::string path = WriteFile("page.jsp", "\x81\x60 stays\r\n");
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  Editor()->DocumentEnd();
  SetClipboardText(U("〜−‖¢£¬—"));
  SendCommand(ID_EDIT_PASTE);
  Type(U("〜"));
  Pump();
  for (int pos = 0; pos < Editor()->GetLength(); ++pos)
    EXPECT_EQ(Editor()->IndicatorValueAt(ui::PageEditor::kUnencodableIndicator, pos), 0) << pos;
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "\x81\x60 stays\r\n\x81\x60\x81\x7c\x81\x61\x81\x91\x81\x92\x81\xca\x81\x5c\x81\x60");
  // Searching for the JIS form finds the page's character.
  EXPECT_TRUE(View()->GetFindReplace().FindNext(U("¢"), false, false));
  EXPECT_EQ(Editor()->GetSelectedText(), U("￠"));
}

TEST_F(WindowTest, APastedEmojiIsStillMarkedAndRefusedAtSave) {
  SetClipboardText(U("a😀〜"));
  SendCommand(ID_EDIT_PASTE);
  Pump();
  EXPECT_NE(Editor()->IndicatorValueAt(ui::PageEditor::kUnencodableIndicator, 1), 0);
  dialogs.ThenChooseFile(Scratch() + "/page.jsp");
  dialogs.ThenReturn(wxID_OK);
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 2u);
  EXPECT_TRUE(dialogs.records[1].message.StartsWith(U("1 行目の文字 '😀' は"))) << dialogs.records[1].message;
  EXPECT_FALSE(std::filesystem::exists(Scratch() + "/page.jsp"));
}

}  // namespace
}  // namespace velmora::test

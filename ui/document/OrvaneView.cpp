/*
 * Ties one page editor to wx's document/view framework and carries out the editing commands on it.
 * OnCreate gets the editor from the document manager's place and wires its events back here;
 * OnClose takes down what would outlive the view. Commands arrive through the event table and go
 * to the editor or to the find and replace helper, which the update handlers also ask for their
 * state. Changes in the editor flow the other way, into the document's modified flag and the
 * status bar.
 */
#include "ui/document/OrvaneView.h"

#include <wx/statusbr.h>

#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "ui/document/FindReplace.h"
#include "ui/dialogs/GoToLineDialog.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/resources/ResourceUi.h"

using velmora::res::CommandToWxId;

wxIMPLEMENT_DYNAMIC_CLASS(COrvaneView, wxView);

// Resource command numbers become wx ids here, and EditorOptionOf turns them back. Going to a line
// has no update entry, so nothing in this table disables it.
wxBEGIN_EVENT_TABLE(COrvaneView, wxView)
  EVT_MENU(CommandToWxId(ID_EDIT_UNDO), COrvaneView::OnEditUndo)
  EVT_MENU(CommandToWxId(ID_EDIT_REDO_UNDONE), COrvaneView::OnEditRedoUndone)
  EVT_MENU(CommandToWxId(ID_EDIT_GOTO_LINE), COrvaneView::OnEditGotoLine)
  EVT_MENU(CommandToWxId(ID_VIEW_LINE_NUMBERS), COrvaneView::OnViewEditorOption)
  EVT_MENU(CommandToWxId(ID_VIEW_SYNTAX_COLOURING), COrvaneView::OnViewEditorOption)
  EVT_MENU(CommandToWxId(ID_VIEW_WORD_WRAP), COrvaneView::OnViewEditorOption)
  EVT_UPDATE_UI(CommandToWxId(ID_VIEW_LINE_NUMBERS), COrvaneView::OnUpdateViewEditorOption)
  EVT_UPDATE_UI(CommandToWxId(ID_VIEW_SYNTAX_COLOURING), COrvaneView::OnUpdateViewEditorOption)
  EVT_UPDATE_UI(CommandToWxId(ID_VIEW_WORD_WRAP), COrvaneView::OnUpdateViewEditorOption)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_REDO_UNDONE), COrvaneView::OnUpdateNeedRedo)
  EVT_MENU(CommandToWxId(ID_EDIT_CUT), COrvaneView::OnEditCut)
  EVT_MENU(CommandToWxId(ID_EDIT_COPY), COrvaneView::OnEditCopy)
  EVT_MENU(CommandToWxId(ID_EDIT_PASTE), COrvaneView::OnEditPaste)
  EVT_MENU(CommandToWxId(ID_EDIT_CLEAR), COrvaneView::OnEditClear)
  EVT_MENU(CommandToWxId(ID_EDIT_SELECT_ALL), COrvaneView::OnEditSelectAll)
  EVT_MENU(CommandToWxId(ID_EDIT_FIND), COrvaneView::OnEditFind)
  EVT_MENU(CommandToWxId(ID_EDIT_REPLACE), COrvaneView::OnEditReplace)
  EVT_MENU(CommandToWxId(ID_EDIT_REPEAT), COrvaneView::OnEditRepeat)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_UNDO), COrvaneView::OnUpdateNeedUndo)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_CUT), COrvaneView::OnUpdateNeedSelection)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_COPY), COrvaneView::OnUpdateNeedSelection)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_CLEAR), COrvaneView::OnUpdateNeedSelection)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_PASTE), COrvaneView::OnUpdateNeedClipboard)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_SELECT_ALL), COrvaneView::OnUpdateNeedText)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_FIND), COrvaneView::OnUpdateNeedText)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_REPLACE), COrvaneView::OnUpdateNeedText)
  EVT_UPDATE_UI(CommandToWxId(ID_EDIT_REPEAT), COrvaneView::OnUpdateNeedFind)
wxEND_EVENT_TABLE()

COrvaneView::COrvaneView() = default;
COrvaneView::~COrvaneView() = default;

// Needs the manager's EditorPlace filled in beforehand, which CreateFirstPage does before it
// creates the document. Returning false tells wx that the view could not be made.
bool COrvaneView::OnCreate(wxDocument* doc, long) {
  const velmora::ui::EditorPlace& place =
      static_cast<velmora::ui::PageDocManager*>(doc->GetDocumentManager())->GetEditorPlace();
  if (!place.frame || !place.createEditor) return false;
  m_editor = place.createEditor();
  if (!m_editor) return false;
  m_onPageReplaced = place.onPageReplaced;
  m_findReplace = std::make_unique<velmora::ui::FindReplace>(m_editor, place.frame);
  ApplyEditorOptions();
  // Modified means away from the text as last opened or saved: undoing back to it is no change.
  // Bound with the view as the handler, so that the bindings go with the view.
  m_editor->SetUserChangeHandler([this] { FollowSavePoint(); });
  m_editor->Bind(wxEVT_STC_SAVEPOINTREACHED, &COrvaneView::OnSavePoint, this);
  m_editor->Bind(wxEVT_STC_SAVEPOINTLEFT, &COrvaneView::OnSavePoint, this);
  m_editor->Bind(wxEVT_STC_UPDATEUI, &COrvaneView::OnEditorUpdateUI, this);
  SetFrame(place.frame);
  Activate(true);
  ShowCaretPosition();
  return true;
}

void COrvaneView::OnSavePoint(wxStyledTextEvent& event) {
  FollowSavePoint();
  event.Skip();
}

void COrvaneView::OnEditorUpdateUI(wxStyledTextEvent& event) {
  ShowCaretPosition();
  event.Skip();
}

// GetModify() is true while the text is away from the save point. When the flag changes, Modify()
// calls OnChangeFilename, so the caption gains or loses its asterisk in the same step.
void COrvaneView::FollowSavePoint() {
  if (m_editor && GetDocument()) GetDocument()->Modify(m_editor->GetModify());
}

// Runs at each UI update of the editor, so it leaves early in two stages: when neither caret
// position nor text has changed, then when the counted line and column come out the same. The
// initial m_shownPos of -1 lets the first call past the first stage.
void COrvaneView::ShowCaretPosition() {
  wxFrame* frame = dynamic_cast<wxFrame*>(GetFrame() ? GetFrame() : wxGetTopLevelParent(m_editor));
  wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  const int pane = velmora::ui::CaretPositionPane();
  if (!m_editor || !bar || bar->GetFieldsCount() <= pane) return;
  // Scrolling and styling update the control too; the place is counted only when it can differ.
  const int pos = m_editor->GetCurrentPos();
  // The position alone is not enough, as it counts bytes: after "abc" on the first line the caret
  // is at 3, in column 4; with one three-byte character instead it is still at 3, but in column 2.
  if (pos == m_shownPos && m_editor->ChangeCount() == m_shownChanges) return;
  m_shownPos = pos;
  m_shownChanges = m_editor->ChangeCount();
  const long line = m_editor->CaretLine();
  const long column = m_editor->CaretColumn();
  if (line == m_shownLine && column == m_shownColumn) return;
  m_shownLine = line;
  m_shownColumn = column;
  bar->SetStatusText(velmora::ui::CaretPositionText(line, column), pane);
}

// The change handler captures this view, and the editor can live on after it. Unlike the bound
// events, that handler does not go with the view, so it is emptied here.
bool COrvaneView::OnClose(bool) {
  // The editor belongs to the frame's splitter and goes with the frame.
  if (m_editor) m_editor->SetUserChangeHandler({});
  m_findReplace.reset();
  return true;
}

void COrvaneView::OnChangeFilename() {
  wxWindow* frame = GetFrame();
  if (frame && GetDocument()) frame->SetLabel(GetDocumentManager()->MakeFrameTitle(GetDocument()));
}

void COrvaneView::OnPageReplaced() {
  // The editor goes with its frame: without it there is no frame left to tell.
  if (m_editor && m_onPageReplaced) m_onPageReplaced();
}

COrvaneDoc* COrvaneView::GetPageDocument() const { return dynamic_cast<COrvaneDoc*>(GetDocument()); }

bool COrvaneView::RepeatLastSearch() { return m_findReplace && m_findReplace->RepeatLastSearch(); }

void COrvaneView::OnEditUndo(wxCommandEvent&) {
  if (m_editor->CanUndo()) m_editor->Undo();
}

void COrvaneView::OnEditRedoUndone(wxCommandEvent&) {
  if (m_editor->CanRedo()) m_editor->Redo();
}

void COrvaneView::OnEditGotoLine(wxCommandEvent&) {
  velmora::ui::GoToLineDialog dialog(GetFrame(), m_editor->CaretLine());
  if (dialog.ShowModal() != wxID_OK) return;
  m_editor->GoToLine(dialog.GetLine());
  m_editor->SetFocus();
}

namespace {

// The string ids serve as the options' keys, for the editor and the profile alike. Word wrap is
// the default case, so a further option needs its own case here, in IsOptionOn and in SetOptionOn,
// or it would switch word wrap.
unsigned EditorOptionOf(int wxId) {
  switch (velmora::res::WxIdToCommand(wxId)) {
    case ID_VIEW_LINE_NUMBERS: return IDS_SHOW_LINE_NUMBERS;
    case ID_VIEW_SYNTAX_COLOURING: return IDS_SYNTAX_COLOURING;
    default: return IDS_WORD_WRAP;
  }
}

bool IsOptionOn(const velmora::ui::PageEditor& editor, unsigned option) {
  switch (option) {
    case IDS_SHOW_LINE_NUMBERS: return editor.LineNumbersShown();
    case IDS_SYNTAX_COLOURING: return editor.IsColouring();
    default: return editor.IsWordWrap();
  }
}

void SetOptionOn(velmora::ui::PageEditor& editor, unsigned option, bool on) {
  switch (option) {
    case IDS_SHOW_LINE_NUMBERS: editor.ShowLineNumbers(on); break;
    case IDS_SYNTAX_COLOURING: editor.SetColouring(on); break;
    default: editor.SetWordWrap(on); break;
  }
}

}  // namespace

void COrvaneView::ApplyEditorOptions() {
  for (unsigned option : {IDS_SHOW_LINE_NUMBERS, IDS_SYNTAX_COLOURING, IDS_WORD_WRAP})
    SetOptionOn(*m_editor, option, GetEditorOption(option));
}

// The new state is the opposite of what the editor has now, not the menu item's tick. Storing it
// lets ApplyEditorOptions give it to the next editor.
void COrvaneView::OnViewEditorOption(wxCommandEvent& event) {
  const unsigned option = EditorOptionOf(event.GetId());
  const bool on = !IsOptionOn(*m_editor, option);
  SetOptionOn(*m_editor, option, on);
  SetEditorOption(option, on);
}

void COrvaneView::OnUpdateViewEditorOption(wxUpdateUIEvent& event) {
  event.Check(IsOptionOn(*m_editor, EditorOptionOf(event.GetId())));
}

void COrvaneView::OnUpdateNeedRedo(wxUpdateUIEvent& event) { event.Enable(m_editor->CanRedo()); }

void COrvaneView::OnEditCut(wxCommandEvent&) {
  m_editor->CutSelection();
}

void COrvaneView::OnEditCopy(wxCommandEvent&) {
  m_editor->CopySelection();
}

// A paste that would take the page over kMaxPageBytes, measured as encoded in code page 932, beeps
// and changes nothing.
void COrvaneView::OnEditPaste(wxCommandEvent&) { m_editor->PasteWithinLimit(); }

void COrvaneView::OnEditClear(wxCommandEvent&) {
  // With no selection, Clear() would delete the character after the caret.
  if (!m_editor->GetSelectionEmpty()) m_editor->Clear();
}

void COrvaneView::OnEditSelectAll(wxCommandEvent&) {
  m_editor->SelectAll();
  m_editor->EnsureCaretVisible();
}

void COrvaneView::OnEditFind(wxCommandEvent&) { m_findReplace->ShowFind(); }
void COrvaneView::OnEditReplace(wxCommandEvent&) { m_findReplace->ShowReplace(); }
void COrvaneView::OnEditRepeat(wxCommandEvent&) { RepeatLastSearch(); }

void COrvaneView::OnUpdateNeedUndo(wxUpdateUIEvent& event) { event.Enable(m_editor->CanUndo()); }
void COrvaneView::OnUpdateNeedSelection(wxUpdateUIEvent& event) { event.Enable(!m_editor->GetSelectionEmpty()); }
// CanPasteText() returns a remembered flag, renewed when the clipboard changes, so these frequent
// update events need not open the clipboard.
void COrvaneView::OnUpdateNeedClipboard(wxUpdateUIEvent& event) { event.Enable(m_editor->CanPasteText()); }
void COrvaneView::OnUpdateNeedText(wxUpdateUIEvent& event) { event.Enable(m_editor->GetLength() > 0); }
void COrvaneView::OnUpdateNeedFind(wxUpdateUIEvent& event) {
  event.Enable(m_editor->GetLength() > 0 && m_findReplace && m_findReplace->HasLastSearch());
}

/*
 * Ties the page document to the frame's editor pane and carries the Edit commands to it. OnCreate
 * fetches the pane from the main frame, builds the find helper on it and has the document marked
 * modified when the editor reports a user's change; OnClose undoes the last two. The command and
 * update handlers share the editor pointer and mostly use it untested, so they count on OnCreate
 * having succeeded. The update handlers grey out commands that have nothing to work on.
 */
#include "ui/OrvaneView.h"

#include "res/CommandIds.h"
#include "res/resource.h"
#include "ui/FindReplace.h"
#include "ui/MainFrame.h"
#include "ui/OrvaneDoc.h"
#include "ui/PageDocManager.h"
#include "ui/PageEditor.h"

using velmora::res::CommandToWxId;

wxIMPLEMENT_DYNAMIC_CLASS(COrvaneView, wxView);

wxBEGIN_EVENT_TABLE(COrvaneView, wxView)
  EVT_MENU(CommandToWxId(ID_EDIT_UNDO), COrvaneView::OnEditUndo)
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

// False, for want of a frame or a pane, makes wx give up creating the view. The cast is unchecked,
// so documents shown here must belong to a PageDocManager.
bool COrvaneView::OnCreate(wxDocument* doc, long) {
  auto* manager = static_cast<velmora::ui::PageDocManager*>(doc->GetDocumentManager());
  CMainFrame* frame = manager->GetMainFrame();
  if (!frame) return false;
  m_editor = frame->CreateEditorPane();
  if (!m_editor) return false;
  m_findReplace = std::make_unique<velmora::ui::FindReplace>(m_editor, frame);
  // The handler captures this view, which is why OnClose replaces it with an empty one: the editor
  // can outlive the view.
  m_editor->SetUserChangeHandler([this] {
    if (GetDocument()) GetDocument()->Modify(true);
  });
  SetFrame(frame);
  Activate(true);
  return true;
}

bool COrvaneView::OnClose(bool) {
  // The editor belongs to the frame's splitter and goes with the frame.
  if (m_editor) m_editor->SetUserChangeHandler({});
  m_findReplace.reset();
  // Unlike the base class, this does not close the document, so no question about saving comes
  // from here.
  return true;
}

void COrvaneView::OnChangeFilename() {
  wxWindow* frame = GetFrame();
  if (frame && GetDocument()) frame->SetLabel(GetDocumentManager()->MakeFrameTitle(GetDocument()));
}

COrvaneDoc* COrvaneView::GetPageDocument() const { return dynamic_cast<COrvaneDoc*>(GetDocument()); }

// Also false before OnCreate and after OnClose, when there is no find helper.
bool COrvaneView::RepeatLastSearch() { return m_findReplace && m_findReplace->RepeatLastSearch(); }

void COrvaneView::OnEditUndo(wxCommandEvent&) {
  // Menu states are refreshed only from time to time, so the command can arrive when nothing is
  // left to undo.
  if (m_editor->CanUndo()) m_editor->Undo();
}

void COrvaneView::OnEditCut(wxCommandEvent&) {
  m_editor->CutSelection();
}

void COrvaneView::OnEditCopy(wxCommandEvent&) {
  m_editor->CopySelection();
}

void COrvaneView::OnEditPaste(wxCommandEvent&) { m_editor->PasteWithinLimit(); }

void COrvaneView::OnEditClear(wxCommandEvent&) {
  // Clear runs only on a selection; with a bare caret the command leaves the text as it is.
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
void COrvaneView::OnUpdateNeedClipboard(wxUpdateUIEvent& event) { event.Enable(m_editor->CanPasteText()); }
void COrvaneView::OnUpdateNeedText(wxUpdateUIEvent& event) { event.Enable(m_editor->GetLength() > 0); }
// An empty page greys out the command even when there is an earlier search to repeat. The helper
// is tested because OnClose drops it.
void COrvaneView::OnUpdateNeedFind(wxUpdateUIEvent& event) {
  event.Enable(m_editor->GetLength() > 0 && m_findReplace && m_findReplace->HasLastSearch());
}

// The editor view: the page editor in the main frame's left pane, and the editing commands
// (undo, redo, clipboard, select all, find and replace, go to line) with their enabling rules;
// the editor's options of the View menu (line numbers, colouring, word wrap), kept in the
// profile; the caret's line and column in the status bar; the page's modified flag following
// the editor's save point.
#pragma once

#include <wx/docview.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "ui/document/PageEditor.h"
#include "ui/document/PageView.h"

class COrvaneDoc;

namespace velmora::ui {
class FindReplace;
}  // namespace velmora::ui

class COrvaneView : public wxView, public velmora::ui::PageView {
 public:
  COrvaneView();
  ~COrvaneView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC*) override {}
  // The caption follows the title; it does not show the modified flag.
  void OnChangeFilename() override;
  // The frame of the editor's place hears of it.
  void OnPageReplaced() override;

  velmora::ui::PageEditor* GetEditor() const override { return m_editor; }
  velmora::ui::FindReplace& GetFindReplace() { return *m_findReplace; }
  COrvaneDoc* GetPageDocument() const;

  // Searches again for the last search text in the last direction (F3); false when there has
  // been no search.
  bool RepeatLastSearch();

 private:
  void OnEditUndo(wxCommandEvent&);
  void OnEditRedoUndone(wxCommandEvent&);
  void OnEditGotoLine(wxCommandEvent&);
  void OnViewEditorOption(wxCommandEvent& event);
  void OnUpdateViewEditorOption(wxUpdateUIEvent& event);
  void OnUpdateNeedRedo(wxUpdateUIEvent&);
  void ApplyEditorOptions();
  void OnSavePoint(wxStyledTextEvent& event);
  void OnEditorUpdateUI(wxStyledTextEvent& event);
  void ShowCaretPosition();
  void FollowSavePoint();
  void OnEditCut(wxCommandEvent&);
  void OnEditCopy(wxCommandEvent&);
  void OnEditPaste(wxCommandEvent&);
  void OnEditClear(wxCommandEvent&);
  void OnEditSelectAll(wxCommandEvent&);
  void OnEditFind(wxCommandEvent&);
  void OnEditReplace(wxCommandEvent&);
  void OnEditRepeat(wxCommandEvent&);
  void OnUpdateNeedUndo(wxUpdateUIEvent&);
  void OnUpdateNeedSelection(wxUpdateUIEvent&);
  void OnUpdateNeedClipboard(wxUpdateUIEvent&);
  void OnUpdateNeedText(wxUpdateUIEvent&);
  void OnUpdateNeedFind(wxUpdateUIEvent&);

  // The editor belongs to the frame's splitter; when the frame is destroyed before the
  // document is closed (printing without a window), this reads null rather than freed memory.
  wxWeakRef<velmora::ui::PageEditor> m_editor;
  std::unique_ptr<velmora::ui::FindReplace> m_findReplace;
  std::function<void()> m_onPageReplaced;
  // What the caret's pane shows, so that it is set only when it changes.
  long m_shownLine = 0;
  long m_shownColumn = 0;
  int m_shownPos = -1;
  unsigned long long m_shownChanges = 0;

  wxDECLARE_DYNAMIC_CLASS(COrvaneView);
  wxDECLARE_EVENT_TABLE();
};

// The main frame: tool bar, status bar and a splitter with the editor (left, 600 pixels) and the
// preview pane (right). It owns the editor font, the live preview (timer and preview file) and
// the history of the pages the preview's links led to.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/timer.h>

#include <memory>
#include <string>

#include "res/resource.h"
#include "ui/document/EditorPlace.h"
#include "ui/fonts/FontConversion.h"
#include "ui/frame/LivePreview.h"
#include "ui/frame/PageHistory.h"

class CJspHtmlView;
class COrvaneView;
class wxSplitterWindow;
class wxToolBar;

namespace velmora::ui {
class CaretBlinkTimeout;
class HandsetView;
class PreviewArea;
class KeyboardIndicatorWatch;
class PageEditor;
}

class CMainFrame : public wxDocParentFrame {
 public:
  // Loads the editor font from the profile and reserves the preview file's name; no window yet.
  CMainFrame();
  // Saves the editor font to the profile and deletes the preview file; tmp/ stays.
  ~CMainFrame() override;

  // Makes the window with its bars, the splitter with the preview pane, and starts the preview
  // timer. False when the window or a bar cannot be made.
  bool Create(wxDocManager* manager);
  // Raising a hidden frame leaves it hidden: the document manager raises the frame of every new
  // page, and the frame stays hidden while a page is printed from the command line.
  void Raise() override {
    if (IsShown()) wxDocParentFrame::Raise();
  }
  // Makes the editor pane in the splitter's left column, with the frame's font; called once, by
  // the editor view when it is created.
  velmora::ui::PageEditor* CreateEditorPane();
  // The place the editor view takes: this frame, CreateEditorPane, and a refresh soon of the
  // preview when the view shows another page.
  velmora::ui::EditorPlace GetEditorPlace();

  velmora::ui::PageEditor* GetEditorPane() const { return m_editorPane; }
  CJspHtmlView* GetPreviewPane() const { return m_previewPane; }
  // The splitter's right column: the preview pane and, beside it, the handset view.
  velmora::ui::PreviewArea* GetPreviewArea() const { return m_previewArea; }
  velmora::ui::HandsetView* GetHandsetView() const;
  COrvaneView* GetEditorView() const;
  wxSplitterWindow* GetSplitter() const { return m_wndSplitter; }
  // The dockable tool bar (docked at the top at first) and whether it is shown.
  wxToolBar* GetMainToolBar() const { return m_wndToolBar; }
  bool IsToolBarShown();
  // The docking around the splitter: the tool bar and the panels at the frame's edges.
  wxAuiManager& GetDockManager() { return m_dockManager; }

  // Gives the editor the frame's font (and its tab stops again).
  void ApplyEditorFont();
  // The editor font as chosen and kept in the profile.
  const velmora::ui::LogicalFont& GetEditorFont() const { return m_font; }

  // The live preview: a refresh at each tick of its timer.
  void RefreshPreview(bool bForce) { m_preview.Refresh(bForce); }
  void OnTimer(wxTimerEvent& event);
  velmora::ui::LivePreview& GetLivePreview() { return m_preview; }
  const std::string& GetPreviewPath() const { return m_preview.GetPreviewPath(); }

  // The program's own commands (ui/frame/MainFrameCommands.cpp).
  void OnFormatFont(wxCommandEvent& event);
  void OnHelpHtml(wxCommandEvent& event);
  void OnViewOption(wxCommandEvent& event);
  void OnFindNext(wxCommandEvent& event);
  void OnUpdateFindNext(wxUpdateUIEvent& event);

 private:
  void OnClose(wxCloseEvent& event);
  void OnViewToolBar(wxCommandEvent& event);
  void OnViewStatusBar(wxCommandEvent& event);
  void OnUpdateViewToolBar(wxUpdateUIEvent& event);
  void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
  void OnNextPane(wxCommandEvent& event);
  void OnDropFiles(wxDropFilesEvent& event);

  velmora::ui::LogicalFont m_font;
  velmora::ui::LivePreview m_preview;
  velmora::ui::PageHistory m_pageHistory;
  wxAuiManager m_dockManager;
  // The status bar's lock indicators follow the keyboard's notifications.
  std::unique_ptr<velmora::ui::KeyboardIndicatorWatch> m_indicatorWatch;
  std::unique_ptr<velmora::ui::CaretBlinkTimeout> m_caretBlink;
  wxToolBar* m_wndToolBar = nullptr;
  wxSplitterWindow* m_wndSplitter = nullptr;
  velmora::ui::PageEditor* m_editorPane = nullptr;
  velmora::ui::PreviewArea* m_previewArea = nullptr;
  CJspHtmlView* m_previewPane = nullptr;

  wxDECLARE_EVENT_TABLE();
};

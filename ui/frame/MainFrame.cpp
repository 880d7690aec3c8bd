/*
 * Builds the main window and routes its commands. Construction goes in stages: the constructor
 * sets up the font and the live preview, Create makes the bars and a splitter that holds the
 * preview area alone, and CreateEditorPane later adds the editor on the left. Until then
 * m_editorPane is null, and the functions here that use it test for that. Timer ticks arrive at
 * OnTimer, which passes those of the preview's timer on to m_preview; closing stops that timer
 * before the page goes.
 */
#include "ui/frame/MainFrame.h"

#include <wx/aui/aui.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "res/CommandIds.h"
#include "settings/ProfileSettings.h"
#include "ui/desktop/FirstShow.h"
#include "ui/frame/CaretBlinkTimeout.h"
#include "ui/frame/EditorColumn.h"
#include "ui/pane/HandsetViewCommands.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/pane/PreviewArea.h"
#include "ui/frame/KeyboardIndicatorWatch.h"
#include "ui/frame/PageCheckCommands.h"
#include "ui/document/OrvaneView.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/document/PagePaths.h"
#include "ui/pane/PreviewPaneCommands.h"
#include "ui/resources/ResourceUi.h"

using velmora::res::CommandToWxId;

namespace {

constexpr int kEditorColumnWidth = 600;
constexpr int kInitialWidth = 1180;
constexpr int kInitialHeight = 740;
constexpr const char* kToolBarPane = "toolbar";

}  // namespace

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
  EVT_CLOSE(CMainFrame::OnClose)
  EVT_MENU(CommandToWxId(ID_FORMAT_FONT), CMainFrame::OnFormatFont)
  EVT_MENU(CommandToWxId(ID_HELP_HTML), CMainFrame::OnHelpHtml)
  EVT_MENU(CommandToWxId(ID_VIEW_OPTION), CMainFrame::OnViewOption)
  EVT_MENU(CommandToWxId(ID_FIND_NEXT), CMainFrame::OnFindNext)
  EVT_UPDATE_UI(CommandToWxId(ID_FIND_NEXT), CMainFrame::OnUpdateFindNext)
  EVT_MENU(CommandToWxId(ID_VIEW_TOOLBAR), CMainFrame::OnViewToolBar)
  EVT_MENU(CommandToWxId(ID_VIEW_STATUS_BAR), CMainFrame::OnViewStatusBar)
  EVT_UPDATE_UI(CommandToWxId(ID_VIEW_TOOLBAR), CMainFrame::OnUpdateViewToolBar)
  EVT_UPDATE_UI(CommandToWxId(ID_VIEW_STATUS_BAR), CMainFrame::OnUpdateViewStatusBar)
  EVT_MENU(CommandToWxId(ID_NEXT_PANE), CMainFrame::OnNextPane)
  EVT_MENU(CommandToWxId(ID_PREV_PANE), CMainFrame::OnNextPane)
  EVT_DROP_FILES(CMainFrame::OnDropFiles)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame()
    : m_preview(this, [this] { return m_editorPane; }, [this] { return m_previewArea; }) {
  // The two functions given to m_preview read the frame's pane pointers at each call, so they can
  // be handed over while both pointers are still null.
  velmora::LOGFONT lf;
  LoadFontSetting(lf);
  m_font.CreateFontIndirect(lf);
}

// The docking manager hooks itself into the frame's event handling, so UnInit has to detach it
// while the frame still exists. The font is written back only when m_font can describe itself;
// otherwise the profile keeps what it had.
CMainFrame::~CMainFrame() {
  m_dockManager.UnInit();
  velmora::LOGFONT lf;
  if (m_font.GetLogFont(lf)) SaveFontSetting(lf);
}

// The order matters: the status bar must exist before ConnectPageCheck, which puts its budget
// label there, and the timer's handler is bound before the timer starts.
bool CMainFrame::Create(wxDocManager* manager) {
  if (!wxDocParentFrame::Create(manager, nullptr, wxID_ANY, velmora::ui::DocStringField(0), wxDefaultPosition,
                                wxSize(kInitialWidth, kInitialHeight)))
    return false;
  SetIcon(velmora::ui::LoadResourceIcon(IDR_MAINFRAME));
  SetMenuBar(velmora::ui::CreateMainMenuBar());
  SetAcceleratorTable(velmora::ui::CreateMainAcceleratorTable());

  m_dockManager.SetManagedWindow(this);
  m_wndSplitter = new wxSplitterWindow(this, CommandToWxId(AFX_IDW_PANE_FIRST), wxDefaultPosition, wxDefaultSize,
                                       wxSP_LIVE_UPDATE | wxSP_3DSASH);
  // A minimum above zero keeps a drag of the sash from closing a pane.
  m_wndSplitter->SetMinimumPaneSize(20);
  // Gravity 0 gives a change of width to the right pane: when the splitter grows by 200 pixels, an
  // editor column of 600 stays 600 and the preview takes the 200.
  m_wndSplitter->SetSashGravity(0.0);
  m_previewArea = new velmora::ui::PreviewArea(m_wndSplitter);
  m_previewPane = m_previewArea->GetBrowserPane();
  m_wndSplitter->Initialize(m_previewArea);
  velmora::ui::ConnectPreviewPane(*this, *m_previewArea, m_preview, m_pageHistory);
  velmora::ui::BindPageHistory(*this, m_pageHistory);
  velmora::ui::ConnectHandsetView(*this, *m_previewArea, m_preview, [this] { return m_editorPane; });

  // The tool bar docks at the top; the user can drag it to the bottom edge or let it float.
  m_wndToolBar = new wxToolBar(this, CommandToWxId(AFX_IDW_TOOLBAR), wxDefaultPosition, wxDefaultSize,
                               wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  if (!velmora::ui::LoadMainToolBar(m_wndToolBar)) return false;
  if (!velmora::ui::CreateMainStatusBar(this)) return false;
  m_indicatorWatch = std::make_unique<velmora::ui::KeyboardIndicatorWatch>(
      [this] { velmora::ui::UpdateStatusIndicators(GetStatusBar()); });
  m_dockManager.AddPane(m_wndToolBar, wxAuiPaneInfo()
                                          .Name(kToolBarPane)
                                          .ToolbarPane()
                                          .Top()
                                          .Gripper()
                                          .LeftDockable(false)
                                          .RightDockable(false)
                                          .Floatable());
  m_dockManager.AddPane(m_wndSplitter, wxAuiPaneInfo().Name("client").CenterPane());
  // Adds a panel to the docking manager as well, so it comes before Update, which lays out all the
  // panes together.
  velmora::ui::ConnectPageCheck(*this, m_dockManager, m_preview, [this] { return m_editorPane; });
  m_dockManager.Update();

  // Bound without an id, so ticks of any timer the frame owns arrive; OnTimer sorts them by id.
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this);
  m_preview.Start();
  DragAcceptFiles(true);
  velmora::ui::PrepareFirstShow(*this);
  return true;
}

// Works once: a second call returns null and leaves the first editor in place. Create must have
// run before, since the splitter has to hold the preview area alone to be split. The editor is the
// splitter's child window and is destroyed with it.
velmora::ui::PageEditor* CMainFrame::CreateEditorPane() {
  if (m_editorPane) return nullptr;
  m_editorPane = new velmora::ui::PageEditor(m_wndSplitter, CommandToWxId(AFX_IDW_PANE_FIRST));
  m_wndSplitter->SplitVertically(m_editorPane, m_previewArea, kEditorColumnWidth);
  velmora::ui::KeepEditorColumnUntilMoved(m_wndSplitter, kEditorColumnWidth);
  ApplyEditorFont();
  m_caretBlink = std::make_unique<velmora::ui::CaretBlinkTimeout>(m_editorPane);
  m_preview.WatchEditor(m_editorPane);
  m_editorPane->SetFocus();
  return m_editorPane;
}

velmora::ui::EditorPlace CMainFrame::GetEditorPlace() {
  return {this, [this] { return CreateEditorPane(); }, [this] { m_preview.RefreshSoon(); }};
}

velmora::ui::HandsetView* CMainFrame::GetHandsetView() const {
  return m_previewArea ? m_previewArea->GetHandsetView() : nullptr;
}

// Null when there is no manager, no page, or the page's first view is of another class.
COrvaneView* CMainFrame::GetEditorView() const {
  auto* manager = static_cast<velmora::ui::PageDocManager*>(GetDocumentManager());
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  return page ? dynamic_cast<COrvaneView*>(page->GetFirstView()) : nullptr;
}

void CMainFrame::ApplyEditorFont() {
  if (m_editorPane && m_font.IsOk()) m_editorPane->SetEditorFont(m_font.GetFont());
}

void CMainFrame::OnTimer(wxTimerEvent& event) {
  if (event.GetId() == m_preview.GetTimer().GetId()) RefreshPreview(false);
  event.Skip();
}

// OnSaveModified returning false means the page may not go yet, and the close is vetoed. When the
// close cannot be vetoed the question is still asked, but the frame goes whatever the answer.
void CMainFrame::OnClose(wxCloseEvent& event) {
  auto* manager = static_cast<velmora::ui::PageDocManager*>(GetDocumentManager());
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  if (page && !page->OnSaveModified() && event.CanVeto()) {
    event.Veto();
    return;
  }
  m_preview.Stop();
  if (page) {
    // Asked already: the page goes without a second prompt.
    page->Modify(false);
    manager->CloseDocuments(true);
  }
  // Destroy puts off the deletion of the frame until its pending events are handled, so this
  // handler can still return normally.
  Destroy();
}

// GetPane answers an unknown name with an empty pane whose IsOk is false, so this gives false
// before Create has added the tool bar.
bool CMainFrame::IsToolBarShown() {
  wxAuiPaneInfo& pane = m_dockManager.GetPane(kToolBarPane);
  return pane.IsOk() && pane.IsShown();
}

void CMainFrame::OnViewToolBar(wxCommandEvent&) {
  wxAuiPaneInfo& pane = m_dockManager.GetPane(kToolBarPane);
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  m_dockManager.Update();
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&) {
  if (wxStatusBar* bar = GetStatusBar()) {
    bar->Show(!bar->IsShown());
    // Showing or hiding the bar does not lay the frame out again; the size event makes it give the
    // bar's strip to the panes or take it back.
    SendSizeEvent();
  }
}

void CMainFrame::OnUpdateViewToolBar(wxUpdateUIEvent& event) {
  event.Check(IsToolBarShown());
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event) {
  event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}

void CMainFrame::OnNextPane(wxCommandEvent&) {
  // With two panes the next and the previous pane are the same one.
  if (!m_editorPane || !m_previewArea) return;
  wxWindow* focus = FindFocus();
  bool inPreview = false;
  // The focus may sit in a window deep inside the preview area, so its parents are walked. With
  // the focus nowhere, or in a docked panel, inPreview stays false and the preview area gets it.
  for (wxWindow* w = focus; w; w = w->GetParent())
    if (w == m_previewArea) inPreview = true;
  if (inPreview) {
    m_editorPane->SetFocus();
  } else {
    m_previewArea->SetFocus();
  }
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
  auto* manager = static_cast<velmora::ui::PageDocManager*>(GetDocumentManager());
  for (int i = 0; i < event.GetNumberOfFiles(); ++i) manager->OpenPage(event.GetFiles()[i]);
}

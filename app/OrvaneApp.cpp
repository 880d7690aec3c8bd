#include "app/OrvaneApp.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/UserLocale.h"
#include "platform/RecoveryFile.h"
#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/Profile.h"
#include "settings/ProfileSettings.h"
#include "ui/desktop/DesktopStartup.h"
#include "ui/fonts/FontRendering.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/frame/MainFrame.h"
#include "ui/dialogs/InFront.h"
#include "ui/pane/HandsetView.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageTemplate.h"
#include "ui/document/PageEditor.h"
#include "ui/frame/PaneFileDrops.h"
#include "ui/document/PageRecovery.h"
#include "ui/palette/PictogramPalette.h"
#include "ui/print/PrintCommands.h"
#include "ui/site/SiteCommands.h"
#include "ui/document/RecentFileHistory.h"
#include "ui/resources/ResourceUi.h"
#include "ui/frame/SignalEnd.h"
#include "ui/dialogs/VersionDlg.h"

using velmora::res::CommandToWxId;

wxIMPLEMENT_APP(COrvaneApp);

wxBEGIN_EVENT_TABLE(COrvaneApp, wxApp)
  EVT_MENU(CommandToWxId(ID_APP_ABOUT), COrvaneApp::OnAppAbout)
  EVT_MENU(CommandToWxId(ID_FILE_NEW), COrvaneApp::OnFileNew)
  EVT_MENU(CommandToWxId(ID_FILE_OPEN), COrvaneApp::OnFileOpen)
  EVT_MENU(CommandToWxId(ID_APP_EXIT), COrvaneApp::OnAppExit)
  EVT_MENU_RANGE(CommandToWxId(ID_FILE_MRU_FILE1), CommandToWxId(ID_FILE_MRU_FILE16), COrvaneApp::OnRecentFile)
wxEND_EVENT_TABLE()

COrvaneApp::COrvaneApp() {
  velmora::ui::UseProgramFontConfiguration();
  CJspHtmlView::PrepareProcessEnvironment();
  // The window class and the folders of the program's own data are "velmora", whatever name the
  // program was started by, so that the desktop (and xdotool) finds it and a launcher named
  // "fonts" does not make the user's fonts folder the program's.
  velmora::ui::UseProgramName(*this);
}
COrvaneApp::~COrvaneApp() = default;

bool COrvaneApp::Initialize(int& argc, wxChar** argv) {
  velmora::AdoptUserLocale();
  return wxApp::Initialize(argc, argv);
}

bool COrvaneApp::OnInit() {
  SpeakJapanese();
  velmora::ui::BringOwnedWindowsToFront();
  OpenProfileAndPageManager();
  velmora::ui::RegisterWithDesktop();
  const CCommandLineInfo cmdInfo = ReadCommandLine();
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister) return Unregister(cmdInfo);
  // Registered above, as at every start: nothing more to do.
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister) return EndAfterStartUp();

  CMainFrame* frame = CreateMainWindow();
  if (!frame) return FailStartUp();
  if (!OpenCommandLinePage(cmdInfo)) {
    // No page existed yet: a page that cannot be opened ends the program.
    frame->Destroy();
    return FailStartUp();
  }
  if (IsPrintCommand(cmdInfo)) return PrintAndEnd(*frame, cmdInfo);
  ShowMainWindow(frame);
  return true;
}

void COrvaneApp::SpeakJapanese() {
  SetAppDisplayName(velmora::ui::ResourceString(AFX_IDS_APP_TITLE));
  // wx's own dialogs (find and replace) speak Japanese like the rest of the program.
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxLANGUAGE_JAPANESE);
  translations->AddStdCatalog();
  wxTranslations::Set(translations);
  velmora::ui::UseHintStyleThatKeepsUnderscores();
}

void COrvaneApp::OpenProfileAndPageManager() {
  SetRegistryKey("Trellan");
  m_docManager = new velmora::ui::PageDocManager;
  RecentFiles().Load(velmora::profile::CurrentProfile());
  velmora::ui::CreatePageTemplate(*m_docManager);
}

CCommandLineInfo COrvaneApp::ReadCommandLine() const {
  CCommandLineInfo cmdInfo;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i].utf8_string());
  ParseCommandLine(cmdInfo, arguments);
  return cmdInfo;
}

bool COrvaneApp::Unregister(const CCommandLineInfo& cmdInfo) {
  velmora::ui::UnregisterFromDesktop(cmdInfo.m_bRunEmbedded);
  m_bUnregistered = true;
  return EndAfterStartUp();
}

CMainFrame* COrvaneApp::CreateMainWindow() {
  auto* frame = new CMainFrame;
  if (!frame->Create(m_docManager) || !m_docManager->CreateFirstPage(frame->GetEditorPlace())) {
    velmora::ui::ShowMessage(nullptr, velmora::ui::ResourceString(AFX_IDP_FAILED_TO_CREATE_DOC));
    frame->Destroy();
    return nullptr;
  }
  SetTopWindow(frame);
  m_docManager->FileHistoryUseMenu(frame->GetMenuBar()->GetMenu(0));
  velmora::ui::BindPrintCommands(*frame);
  velmora::ui::BindSiteCommands(*frame);
  velmora::ui::BindPictogramPalette(*frame, [frame] { return frame->GetEditorPane(); });
  velmora::ui::ForwardFileDropsOnEditor(frame->GetEditorPane(), frame);
  velmora::ui::ForwardFileDropsOnPane(frame->GetPreviewPane(), frame);
  velmora::ui::ForwardFileDropsOnPane(frame->GetHandsetView(), frame);
  return frame;
}

bool COrvaneApp::OpenCommandLinePage(const CCommandLineInfo& cmdInfo) {
  return cmdInfo.m_strFileName.empty() || m_docManager->OpenPage(wxString::FromUTF8(cmdInfo.m_strFileName)) ==
                                              velmora::ui::PageDocManager::OpenResult::Opened;
}

bool COrvaneApp::IsPrintCommand(const CCommandLineInfo& cmdInfo) {
  return !cmdInfo.m_strFileName.empty() && (cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                                            cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo);
}

bool COrvaneApp::PrintAndEnd(CMainFrame& frame, const CCommandLineInfo& cmdInfo) {
  // The window stays hidden: print, then end.
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint) {
    velmora::ui::PrintOpenPage(frame, velmora::ui::PrintTarget::DefaultPrinter);
  } else {
    velmora::ui::PrintOpenPage(frame, velmora::ui::PrintTarget::NamedPrinter,
                                wxString::FromUTF8(cmdInfo.m_strPrinterName));
  }
  frame.Destroy();
  return EndAfterStartUp();
}

void COrvaneApp::ShowMainWindow(CMainFrame* frame) {
  m_recovery = std::make_unique<velmora::ui::PageRecovery>(frame, m_docManager, velmora::recovery::RecoveryDirectory());
  m_signalEnd = std::make_unique<velmora::ui::SignalEnd>(frame, m_docManager, m_recovery.get());
  frame->Show();
  frame->Update();
  // Over the window, once it is on show: what instances that ended left unsaved.
  CallAfter([this] {
    if (m_recovery) m_recovery->OfferAbandoned();
  });
}

velmora::ui::RecentFileHistory& COrvaneApp::RecentFiles() const {
  return *static_cast<velmora::ui::RecentFileHistory*>(m_docManager->GetFileHistory());
}

bool COrvaneApp::EndAfterStartUp() {
  // The message loop runs just long enough to end the program as a closed window does, so that
  // OnExit does the exit processing.
  CallAfter([this] { ExitMainLoop(); });
  return true;
}

bool COrvaneApp::FailStartUp() {
  // wx skips OnExit when OnInit fails; the exit processing still has to be done.
  velmora::desktop::WaitForTools();
  SaveRecentFiles();
  return false;
}

void COrvaneApp::SaveRecentFiles() {
  if (m_bUnregistered || !m_docManager) return;
  velmora::profile::ProfileFile profile = velmora::profile::CurrentProfile();
  RecentFiles().Save(profile);
}

int COrvaneApp::OnExit() {
  // Nothing the program started outlives it.
  velmora::desktop::WaitForTools();
  m_signalEnd.reset();
  m_recovery.reset();
  SaveRecentFiles();
  delete m_docManager;
  m_docManager = nullptr;
  return wxApp::OnExit();
}

void COrvaneApp::OnAppAbout(wxCommandEvent&) {
  CVersionDlg dialog;
  dialog.ShowModal();
}

void COrvaneApp::OnFileNew(wxCommandEvent&) { m_docManager->FileNew(); }

void COrvaneApp::OnFileOpen(wxCommandEvent&) { m_docManager->FileOpen(); }

void COrvaneApp::OnAppExit(wxCommandEvent&) {
  if (wxWindow* frame = GetTopWindow()) frame->Close();
}

void COrvaneApp::OnRecentFile(wxCommandEvent& event) {
  m_docManager->OpenRecentFile(static_cast<size_t>(event.GetId() - CommandToWxId(ID_FILE_MRU_FILE1)));
}

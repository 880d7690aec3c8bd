#include "app/OrvaneApp.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "ui/FontRendering.h"
#include "ui/MainFrame.h"
#include "ui/MessageBoxes.h"
#include "ui/PageDocManager.h"
#include "ui/ResourceUi.h"

using velmora::res::CommandToWxId;

wxIMPLEMENT_APP(COrvaneApp);

wxBEGIN_EVENT_TABLE(COrvaneApp, wxApp)
  EVT_MENU(CommandToWxId(ID_APP_ABOUT), COrvaneApp::OnAppAbout)
  EVT_MENU(CommandToWxId(ID_FILE_NEW), COrvaneApp::OnFileNew)
  EVT_MENU(CommandToWxId(ID_FILE_OPEN), COrvaneApp::OnFileOpen)
  EVT_MENU(CommandToWxId(ID_APP_EXIT), COrvaneApp::OnAppExit)
  EVT_MENU_RANGE(CommandToWxId(ID_FILE_MRU_FILE1), CommandToWxId(ID_FILE_MRU_FILE16), COrvaneApp::OnRecentFile)
wxEND_EVENT_TABLE()

namespace {

// The page named on the command line: the first argument that is not a switch ("-x").
wxString PageFromCommandLine(int argc, const wxArrayString& argv) {
  for (int i = 1; i < argc; ++i)
    if (!argv[i].StartsWith("-")) return argv[i];
  return wxString();
}

}  // namespace

bool COrvaneApp::OnInit() {
  // The window class is the program's name, so that the desktop (and xdotool) finds "velmora".
  SetAppName("velmora");
  SetClassName("velmora");
  SetAppDisplayName(velmora::ui::ResourceString(AFX_IDS_APP_TITLE));

  // wx's own dialogs (find and replace) speak Japanese like the rest of the program.
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxLANGUAGE_JAPANESE);
  translations->AddStdCatalog();
  wxTranslations::Set(translations);

  velmora::ui::UseAutohinterForFallbackFaces();
  SetRegistryKey("Trellan");

  m_docManager = new velmora::ui::PageDocManager;
  m_docManager->CreatePageTemplate();

  auto* frame = new CMainFrame;
  if (!frame->Create(m_docManager) || !m_docManager->CreateFirstPage(frame)) {
    velmora::ui::ShowMessage(nullptr, velmora::ui::ResourceString(AFX_IDP_FAILED_TO_CREATE_DOC));
    frame->Destroy();
    return false;
  }
  SetTopWindow(frame);

  const wxString page = PageFromCommandLine(argc, argv.GetArguments());
  if (!page.empty() && m_docManager->OpenPage(page) != velmora::ui::PageDocManager::OpenResult::Opened) {
    // No page existed yet: a page that cannot be opened ends the program.
    frame->Destroy();
    return false;
  }

  frame->Show();
  frame->Update();
  return true;
}

int COrvaneApp::OnExit() {
  delete m_docManager;
  m_docManager = nullptr;
  return wxApp::OnExit();
}

void COrvaneApp::OnFileNew(wxCommandEvent&) { m_docManager->FileNew(); }

void COrvaneApp::OnFileOpen(wxCommandEvent&) { m_docManager->FileOpen(); }

void COrvaneApp::OnAppExit(wxCommandEvent&) {
  if (wxWindow* frame = GetTopWindow()) frame->Close();
}

void COrvaneApp::OnRecentFile(wxCommandEvent& event) {
  m_docManager->OpenRecentFile(static_cast<size_t>(event.GetId() - CommandToWxId(ID_FILE_MRU_FILE1)));
}

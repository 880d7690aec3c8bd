#include "ui/desktop/DesktopStartup.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "desktop/windows/ShellRegistration.h"
#include "platform/ExecutablePath.h"
#include "res/resource.h"
#include "settings/Profile.h"
#include "ui/document/PagePaths.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// The page type as the document string (resource 128) names it, with this executable.
desktop::windows::ShellDocumentType DocumentTypeOfThisProgram() {
  desktop::windows::ShellDocumentType type;
  type.extension = DocStringField(4).utf8_string();
  type.typeId = DocStringField(5).utf8_string();
  type.typeName = DocStringField(6).utf8_string();
  type.executable = desktop::windows::CommandExecutable(GetExecutablePath());
  return type;
}

}  // namespace

void UseProgramName(wxAppConsole& app) {
  app.SetAppName(desktop::kProgramName);
  app.SetClassName(desktop::kProgramName);
}

void RegisterWithDesktop() {
  // Without its own path the program cannot be started from the shell: write nothing.
  if (GetExecutablePath().empty()) return;
  desktop::windows::RegisterShellFileTypes(DocumentTypeOfThisProgram());
}

void UnregisterFromDesktop(bool embedded) {
  desktop::windows::UnregisterShellFileTypes(DocumentTypeOfThisProgram());
  profile::CurrentProfile().Remove();
  if (!embedded)
    wxMessageBox(ui::ResourceString(AFX_IDP_UNREG_DONE), ui::ResourceString(AFX_IDS_APP_TITLE),
                 wxOK | wxICON_EXCLAMATION);
}

}  // namespace velmora::ui

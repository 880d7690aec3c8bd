#include "ui/desktop/DesktopStartup.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <glib.h>

#include "platform/ExecutablePath.h"
#include "res/resource.h"
#include "settings/Profile.h"
#include "settings/ProfileSettings.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// How often the desktop's helper programs, started in the background, are looked for having
// ended; they take a fraction of a second.
constexpr guint kToolReapIntervalMs = 100;

}  // namespace

void UseProgramName(wxAppConsole& app) {
  // GTK takes argv[0] as the program's name only while none is set.
  g_set_prgname(desktop::kProgramName);
  app.SetAppName(desktop::kProgramName);
  app.SetClassName(desktop::kProgramName);
}

desktop::ShellRegistration RegistrationOfThisProgram() {
  desktop::ShellRegistration registration;
  registration.executablePath = GetExecutablePath();
  const std::string theme = GetModuleDirectory() + "icons/hicolor";
  registration.documentIcons = desktop::FindIconFiles(theme, "mimetypes", desktop::kDocumentIconName);
  registration.appIcons = desktop::FindIconFiles(theme, "apps", desktop::kAppIconName);
  return registration;
}

void RegisterWithDesktop() {
  const desktop::ShellRegistration registration = RegistrationOfThisProgram();
  // Without its own path the program cannot be started from the desktop: write nothing.
  if (registration.executablePath.empty()) return;
  // The window need not wait for the desktop's caches: their tools run meanwhile.
  RegisterShellFileTypes(desktop::DesktopDirs::FromEnvironment(), registration, desktop::StartToolInBackground);
  if (desktop::ReapEndedTools()) return;
  g_timeout_add(kToolReapIntervalMs,
                [](gpointer) -> gboolean { return desktop::ReapEndedTools() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE; },
                nullptr);
}

void UnregisterFromDesktop(bool embedded) {
  const desktop::DesktopDirs dirs = desktop::DesktopDirs::FromEnvironment();
  // A cache still being made at start-up would come back after the removal.
  desktop::WaitForTools();
  UnregisterShellFileTypes(dirs);
  desktop::RemoveProgramData(dirs);
  profile::CurrentProfile().Remove();
  if (!embedded)
    wxMessageBox(ui::ResourceString(AFX_IDP_UNREG_DONE), ui::ResourceString(AFX_IDS_APP_TITLE),
                 wxOK | wxICON_EXCLAMATION);
}

}  // namespace velmora::ui

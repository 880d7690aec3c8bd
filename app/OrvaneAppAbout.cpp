// The version command of the application.
#include "app/OrvaneApp.h"
#include "ui/VersionDlg.h"

void COrvaneApp::OnAppAbout(wxCommandEvent&) {
  CVersionDlg dialog;
  dialog.ShowModal();
}

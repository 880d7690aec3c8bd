// The version command of the application.
#include "app/OrvaneApp.h"

void COrvaneApp::OnAppAbout(wxCommandEvent&) {}

// The application: start-up, the file commands of the application and the end of the program.
#pragma once

#include <wx/app.h>

namespace velmora::ui {
class PageDocManager;
}

class COrvaneApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

  // ID_APP_ABOUT: the version dialog (app/OrvaneAppAbout.cpp).
  void OnAppAbout(wxCommandEvent& event);

 private:
  void OnFileNew(wxCommandEvent& event);
  void OnFileOpen(wxCommandEvent& event);
  void OnAppExit(wxCommandEvent& event);
  void OnRecentFile(wxCommandEvent& event);

  velmora::ui::PageDocManager* m_docManager = nullptr;

  wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(COrvaneApp);

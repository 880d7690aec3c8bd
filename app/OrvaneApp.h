// The application: start-up, the file commands of the application and the end of the program.
#pragma once

#include <wx/app.h>

#include <memory>

namespace velmora::ui {
class PageDocManager;
class PageRecovery;
class RecentFileHistory;
class SignalEnd;
}

class COrvaneApp : public wxApp {
 public:
  // Made before the toolkit starts: sets up what must be in place before it does.
  COrvaneApp();
  ~COrvaneApp() override;
  // Adopts the user's locale before the toolkit starts, so that GTK starts in it.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;

  // ID_APP_ABOUT: the version dialog.
  void OnAppAbout(wxCommandEvent& event);

 private:
  void OnFileNew(wxCommandEvent& event);
  void OnFileOpen(wxCommandEvent& event);
  void OnAppExit(wxCommandEvent& event);
  void OnRecentFile(wxCommandEvent& event);

  velmora::ui::RecentFileHistory& RecentFiles() const;
  // Ends the program right after start-up, through OnExit: true for OnInit to return.
  bool EndAfterStartUp();
  // What OnInit returns when start-up fails, after the exit processing.
  bool FailStartUp();
  // The recent-file list into the profile, except after unregistering.
  void SaveRecentFiles();

  velmora::ui::PageDocManager* m_docManager = nullptr;
  bool m_bUnregistered = false;
  // The unsaved page in the recovery file, and the end by SIGTERM or SIGHUP that keeps it.
  std::unique_ptr<velmora::ui::PageRecovery> m_recovery;
  std::unique_ptr<velmora::ui::SignalEnd> m_signalEnd;

  wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(COrvaneApp);

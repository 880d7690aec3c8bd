// The application: start-up, the file commands of the application and the end of the program.
#pragma once

#include <wx/app.h>

#include <memory>

#include "app/CommandLine.h"

class CMainFrame;

namespace velmora::ui {
class PageDocManager;
class PageRecovery;
class RecentFileHistory;
class SignalEnd;
}

class COrvaneApp : public wxApp {
 public:
  // Made before the toolkit starts: sets up what must be in place before it does (the
  // environment that the toolkit, fontconfig and WebKit read at their start).
  COrvaneApp();
  ~COrvaneApp() override;
  // Adopts the user's locale before the toolkit starts, so that GTK starts in it.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;

  // ID_APP_ABOUT: the version dialog.
  void OnAppAbout(wxCommandEvent& event);

 private:
  // The steps of start-up, in their order.
  // The program's name and wx's own texts in Japanese, and the hinting its fonts need.
  void SpeakJapanese();
  // The profile of registry key "Trellan", the document manager with its recent files and template.
  void OpenProfileAndPageManager();
  CCommandLineInfo ReadCommandLine() const;
  // /Unregister: the desktop registration and the profile removed, then the end.
  bool Unregister(const CCommandLineInfo& cmdInfo);
  // The main frame with its first page and its commands, not yet shown; null (after telling the
  // user) when it cannot be made.
  CMainFrame* CreateMainWindow();
  // The page the command line names, if any; false when it could not be opened.
  bool OpenCommandLinePage(const CCommandLineInfo& cmdInfo);
  static bool IsPrintCommand(const CCommandLineInfo& cmdInfo);
  // /p and /pt: the page printed with the window hidden, then the end.
  bool PrintAndEnd(CMainFrame& frame, const CCommandLineInfo& cmdInfo);
  // The recovery of unsaved text and the end by signal set up, the window shown, and what ended
  // instances left unsaved offered over it.
  void ShowMainWindow(CMainFrame* frame);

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

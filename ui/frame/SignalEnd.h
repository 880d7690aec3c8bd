// SIGTERM and SIGHUP (a logout, a shutdown) and SIGINT (Ctrl+C in the terminal) end the program
// without a dialog: the modified page goes into the recovery file, kept for the next start; the
// dialogs on show close unanswered; then the window closes as it does at a normal end (the
// preview file goes, the profile and the recent files are written). SIGTERM and SIGHUP arrive
// through GLib, which turns them into events of the main loop: nothing but GLib's own flag runs
// inside the signal handler; SIGINT through InterruptSignal, whose second Ctrl+C within a second
// ends the process at once.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <vector>

#include "ui/dialogs/OpenDialogs.h"
#include "ui/frame/InterruptSignal.h"

class CMainFrame;

namespace velmora::ui {

class PageDocManager;
class PageRecovery;

class SignalEnd : public wxEvtHandler {
 public:
  SignalEnd(CMainFrame* frame, PageDocManager* manager, PageRecovery* recovery);
  ~SignalEnd() override;
  SignalEnd(const SignalEnd&) = delete;
  SignalEnd& operator=(const SignalEnd&) = delete;

 private:
  void End();
  void CloseOnceNoDialogIsLeft();

  // The frame may be on its way out when a signal comes.
  wxWeakRef<CMainFrame> m_frame;
  PageDocManager* m_manager;
  PageRecovery* m_recovery;
  OpenDialogs m_dialogs;
  std::vector<unsigned> m_sources;
  InterruptSignal m_interrupt;
  wxTimer m_retry;
  int m_attempts = 0;
  bool m_ending = false;
};

}  // namespace velmora::ui

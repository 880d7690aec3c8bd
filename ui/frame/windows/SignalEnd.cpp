#include "ui/frame/SignalEnd.h"

#include <wx/app.h>
#include <wx/eventfilter.h>

#include <functional>

#include "ui/document/OrvaneDoc.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageRecovery.h"
#include "ui/frame/MainFrame.h"

namespace velmora::ui {
namespace {

// Sees the application's end-of-session events before wx's own handlers do, for as long as a
// SignalEnd lives.
class SessionEndFilter : public wxEventFilter {
 public:
  std::function<void(bool ending)> m_handler;

  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (!m_handler || (type != wxEVT_QUERY_END_SESSION && type != wxEVT_END_SESSION)) return Event_Skip;
    m_handler(type == wxEVT_END_SESSION);
    // The question is answered here (yes, without a prompt); the end itself goes on to wx's
    // handler, which closes what is left and runs the exit processing before Windows kills us.
    return type == wxEVT_QUERY_END_SESSION ? Event_Processed : Event_Skip;
  }
};

SessionEndFilter g_filter;

}  // namespace

// On Windows the end of a session (a logout, a shutdown) is SIGTERM's counterpart, and Ctrl+C in
// the console the editor was started from is SIGINT's (InterruptSignal): Windows asks
// whether the program may end (WM_QUERYENDSESSION), then ends it (WM_ENDSESSION) and kills the
// process soon after. The answer is yes, with the modified page kept for the next start first;
// at the end the window closes unprompted.
SignalEnd::SignalEnd(CMainFrame* frame, PageDocManager* manager, PageRecovery* recovery)
    : m_frame(frame),
      m_manager(manager),
      m_recovery(recovery),
      m_interrupt([this] {
        End();
        CloseOnceNoDialogIsLeft();
      }),
      m_retry(this) {
  g_filter.m_handler = [this](bool ending) {
    End();
    if (ending) CloseOnceNoDialogIsLeft();
  };
  wxEvtHandler::AddFilter(&g_filter);
}

SignalEnd::~SignalEnd() {
  wxEvtHandler::RemoveFilter(&g_filter);
  g_filter.m_handler = nullptr;
}

void SignalEnd::End() {
  if (m_ending) return;
  m_ending = true;
  if (m_recovery) m_recovery->KeepForNextStart();
}

// Windows does not wait: the dialogs are told to close, and the window closes at once.
void SignalEnd::CloseOnceNoDialogIsLeft() {
  m_dialogs.CancelAll();
  if (!m_frame || m_frame->IsBeingDeleted()) return;
  // The page is kept: it goes without the save prompt.
  if (COrvaneDoc* page = m_manager->GetPage()) page->Modify(false);
  m_frame->Close(true);
}

}  // namespace velmora::ui

#include "ui/frame/SignalEnd.h"

#include <wx/app.h>

#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <csignal>

#include "ui/frame/MainFrame.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageRecovery.h"

namespace velmora::ui {
namespace {

constexpr int kRetryIntervalMs = 20;
// Two seconds for the dialogs to close; a dialog that ignores the cancel (one that runs a loop
// of its own that nothing reaches) leaves the program to end at once, its page already kept.
constexpr int kMostAttempts = 100;

}  // namespace

SignalEnd::SignalEnd(CMainFrame* frame, PageDocManager* manager, PageRecovery* recovery)
    : m_frame(frame),
      m_manager(manager),
      m_recovery(recovery),
      m_interrupt([this] {
        End();
        wxWakeUpIdle();
      }),
      m_retry(this) {
  for (int signal : {SIGTERM, SIGHUP}) {
    m_sources.push_back(g_unix_signal_add(
        signal,
        [](gpointer self) -> gboolean {
          static_cast<SignalEnd*>(self)->End();
          // The signal comes through GLib, not through wx: without a wake-up the frame closed
          // here waits for wx's next idle time to go, which an idle editor (its caret still,
          // the preview's tick stopped by the close) would never have.
          wxWakeUpIdle();
          return G_SOURCE_CONTINUE;
        },
        this));
  }
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CloseOnceNoDialogIsLeft(); });
}

SignalEnd::~SignalEnd() {
  for (unsigned source : m_sources) g_source_remove(source);
}

void SignalEnd::End() {
  if (m_ending) return;
  m_ending = true;
  if (m_recovery) m_recovery->KeepForNextStart();
  CloseOnceNoDialogIsLeft();
}

void SignalEnd::CloseOnceNoDialogIsLeft() {
  if (m_dialogs.Any()) {
    if (++m_attempts > kMostAttempts) _exit(0);
    m_dialogs.CancelAll();
    m_retry.StartOnce(kRetryIntervalMs);
    return;
  }
  if (!m_frame || m_frame->IsBeingDeleted()) return;
  // The page is kept: it goes without the save prompt.
  if (COrvaneDoc* page = m_manager->GetPage()) page->Modify(false);
  m_frame->Close(true);
}

}  // namespace velmora::ui

// How a site's check or export goes, while it goes: "123 / 2000 ﾌｧｲﾙ", a bar and ｷｬﾝｾﾙ. The
// work runs on a thread of its own, so the editor stays drawn and its preview goes on; ｷｬﾝｾﾙ (or
// Esc, or the close box) asks it to stop, and the dialog ends once it has.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

#include "site/ParallelWork.h"

class wxButton;
class wxGauge;
class wxStaticText;

namespace velmora::ui {

class SiteProgressDialog : public wxDialog {
 public:
  using Work = std::function<void(const std::atomic<bool>& cancel, const site::WorkProgress& progress)>;

  SiteProgressDialog(wxWindow* parent, const wxString& caption);
  ~SiteProgressDialog() override;

  // Runs `work` to its end with the dialog on show; true when it ran to its end, false when it
  // was asked to stop. However the dialog is closed, the work has ended when this returns.
  bool Run(Work work);

 private:
  void OnTimer(wxTimerEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void Stop();
  void Wait();

  wxStaticText* m_text = nullptr;
  wxGauge* m_bar = nullptr;
  wxButton* m_cancelButton = nullptr;
  wxTimer m_timer;
  std::thread m_thread;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_finished{false};
  std::atomic<std::size_t> m_done{0};
  std::atomic<std::size_t> m_total{0};
};

}  // namespace velmora::ui

/*
 * Runs work on a second thread behind a modal dialog. The two threads meet only in atomics: the
 * worker writes its counts and a finished flag, the timer reads them on the UI thread, and the
 * cancel flag goes the other way. The flags are never reset, so each object serves a single Run.
 */
#include "ui/site/SiteProgressDialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <string>

#include "res/StringTable.h"
#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {

namespace {

constexpr int kShownEveryMs = 100;

}  // namespace

SiteProgressDialog::SiteProgressDialog(wxWindow* parent, const wxString& caption) : m_timer(this) {
  if (!CreateDialogFromResource(*this, parent, IDD_SITE_PROGRESS)) return;
  SetTitle(caption);
  m_text = dynamic_cast<wxStaticText*>(FindWindow(IDC_SITE_PROGRESS_TEXT));
  m_bar = dynamic_cast<wxGauge*>(FindWindow(IDC_SITE_PROGRESS_BAR));
  m_cancelButton = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL));
  Bind(wxEVT_TIMER, &SiteProgressDialog::OnTimer, this);
  Bind(wxEVT_BUTTON, &SiteProgressDialog::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &SiteProgressDialog::OnClose, this);
}

// Destroying a std::thread that is still joinable terminates the program, so the work is told to
// stop and joined first. After a completed Run there is nothing left to join.
SiteProgressDialog::~SiteProgressDialog() {
  m_cancel = true;
  Wait();
}

bool SiteProgressDialog::Run(Work work) {
  m_thread = std::thread([this, work = std::move(work)] {
    work(m_cancel, [this](std::size_t done, std::size_t total) {
      m_done = done;
      m_total = total;
    });
    m_finished = true;
  });
  m_timer.Start(kShownEveryMs);
  // Answered without being shown (a modal-dialog hook), OK lets the work finish and anything
  // else stops it.
  if (ShowModal() != wxID_OK) Stop();
  m_timer.Stop();
  Wait();
  // The cancel flag decides, so a stop requested after the work's last step but before the next
  // tick still yields false.
  return !m_cancel.load();
}

void SiteProgressDialog::OnTimer(wxTimerEvent&) {
  if (m_finished.load()) {
    m_timer.Stop();
    EndModal(m_cancel.load() ? wxID_CANCEL : wxID_OK);
    return;
  }
  if (m_cancel.load() || !m_text || !m_bar) return;
  const std::size_t done = m_done.load(), total = m_total.load();
  m_text->SetLabel(FromUtf8(res::FormatMessage(IDS_SITE_PROGRESS, std::to_string(done), std::to_string(total))));
  // Multiplies before dividing, as done / total alone would be 0 until the end: with a range of
  // 100, 123 of 2000 gives 12300 / 2000 = 6. A total of 0, before the first report, shows an empty
  // bar.
  m_bar->SetValue(total == 0 ? 0 : static_cast<int>(done * static_cast<std::size_t>(m_bar->GetRange()) / total));
}

void SiteProgressDialog::OnCancel(wxCommandEvent&) { Stop(); }

// The close event is not skipped, so the dialog stays up until the worker has returned.
void SiteProgressDialog::OnClose(wxCloseEvent&) { Stop(); }

// Asks the work to stop; the dialog ends once it has (the next tick of the timer).
void SiteProgressDialog::Stop() {
  // Only the first call gets past the exchange, so repeated requests do nothing more.
  if (m_cancel.exchange(true)) return;
  if (m_cancelButton) m_cancelButton->Disable();
  if (m_text) m_text->SetLabel(ResourceString(IDS_SITE_PROGRESS_STOPPING));
}

void SiteProgressDialog::Wait() {
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace velmora::ui

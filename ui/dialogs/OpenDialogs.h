// The modal dialogs on show, as wx's modal-dialog hook sees them, and a way to close them all
// unanswered (as Esc or the close box would): for an end of the program that cannot wait for
// the user, such as a logout.
#pragma once

#include <wx/modalhook.h>

#include <vector>

namespace velmora::ui {

class OpenDialogs : public wxModalDialogHook {
 public:
  OpenDialogs() { Register(); }

  bool Any() const { return !m_dialogs.empty(); }
  // Asks each dialog on show to close as cancelled, the newest first. Each ShowModal then
  // returns as for Esc once the event loop runs again; what its caller does next may show
  // another dialog, so the caller checks Any() again later.
  void CancelAll();

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  std::vector<wxDialog*> m_dialogs;
};

}  // namespace velmora::ui

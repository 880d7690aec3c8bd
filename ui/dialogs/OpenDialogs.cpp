/*
 * Keeps the open dialogs as a stack, innermost last, so that all of them can be cancelled at once
 * from the inside out.
 */
#include "ui/dialogs/OpenDialogs.h"

#include <wx/dialog.h>

#include <algorithm>

#include "ui/dialogs/SystemDialogs.h"

namespace velmora::ui {

int OpenDialogs::Enter(wxDialog* dialog) {
  m_dialogs.push_back(dialog);
  // wxID_NONE lets the dialog go on to open; another id would be taken as its answer.
  return wxID_NONE;
}

void OpenDialogs::Exit(wxDialog* dialog) {
  const auto it = std::find(m_dialogs.rbegin(), m_dialogs.rend(), dialog);
  // A reverse iterator's base() lies one past its element, hence the step by std::next: with {a,
  // b, a}, Exit(a) erases the last a. An unknown dialog changes nothing.
  if (it != m_dialogs.rend()) m_dialogs.erase(std::next(it).base());
}

void OpenDialogs::CancelAll() {
  for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it) {
    wxDialog* dialog = *it;
    if (dialog->IsModal()) {
      dialog->EndModal(wxID_CANCEL);
    } else {
      CancelSystemDialog(dialog);
    }
  }
}

}  // namespace velmora::ui

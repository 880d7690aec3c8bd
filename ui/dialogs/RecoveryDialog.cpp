#include "ui/dialogs/RecoveryDialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {

RecoveryDialog::RecoveryDialog(wxWindow* parent, const wxString& message, bool pageHasFile) {
  m_created = CreateDialogFromResource(*this, parent, IDD_RECOVERY);
  if (!m_created) return;
  if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(IDC_RECOVERY_MESSAGE))) {
    // A long path wraps; when the message needs more room than the template gives, the dialog
    // grows and the buttons move down with its end.
    const wxSize room = text->GetSize();
    text->SetLabel(wxControl::EscapeMnemonics(message));
    text->Wrap(room.x);
    const int more = text->GetBestSize().y - room.y;
    if (more > 0) {
      text->SetSize(room.x, room.y + more);
      for (wxWindow* child : GetChildren())
        if (dynamic_cast<wxButton*>(child)) child->Move(child->GetPosition() + wxPoint(0, more));
      SetClientSize(GetClientSize() + wxSize(0, more));
      CentreOnParent();
    }
  }
  if (!pageHasFile) {
    if (wxWindow* openNew = FindWindow(IDC_RECOVERY_OPEN_NEW)) openNew->Hide();
  }
  for (int id : {IDC_RECOVERY_RESTORE, IDC_RECOVERY_OPEN_NEW, IDC_RECOVERY_DISCARD})
    Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { EndModal(id); }, id);
  if (wxWindow* restore = FindWindow(IDC_RECOVERY_RESTORE)) restore->SetFocus();
}

RecoveryDialog::Answer RecoveryDialog::Ask() {
  if (!m_created) return Answer::Later;
  switch (ShowModal()) {
    case IDC_RECOVERY_RESTORE: return Answer::Restore;
    case IDC_RECOVERY_OPEN_NEW: return Answer::OpenAsNewPage;
    case IDC_RECOVERY_DISCARD: return Answer::Discard;
    default: return Answer::Later;
  }
}

}  // namespace velmora::ui

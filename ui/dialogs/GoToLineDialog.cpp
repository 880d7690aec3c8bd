/*
 * Builds the dialog from its template, fills in the caret's line and keeps the modal loop running
 * until the box holds text that ParseLineNumber accepts.
 */
#include "ui/dialogs/GoToLineDialog.h"

#include <wx/textctrl.h>

#include "text/LinePosition.h"
#include "res/resource.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {

GoToLineDialog::GoToLineDialog(wxWindow* parent, long currentLine) {
  m_created = CreateDialogFromResource(*this, parent, IDD_GOTO_LINE);
  if (!m_created) return;
  m_number = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_GOTO_LINE_NUMBER));
  // Without the number's box OnOK would have nothing to read, so the dialog counts as not made and
  // ShowModal answers wxID_CANCEL at once.
  if (!m_number) {
    m_created = false;
    return;
  }
  m_number->ChangeValue(wxString::Format("%ld", currentLine));
  m_number->SelectAll();
  m_number->SetFocus();
  Bind(wxEVT_BUTTON, &GoToLineDialog::OnOK, this, wxID_OK);
}

int GoToLineDialog::ShowModal() { return m_created ? wxDialog::ShowModal() : wxID_CANCEL; }

void GoToLineDialog::OnOK(wxCommandEvent&) {
  const std::optional<long> line = ParseLineNumber(m_number->GetValue().utf8_string());
  if (!line) {
    ShowMessage(this, ResourceString(IDP_NOT_A_LINE_NUMBER));
    m_number->SelectAll();
    m_number->SetFocus();
    return;
  }
  // Stored before the loop ends, so GetLine is valid when ShowModal returns wxID_OK; after a
  // cancel it is still 0.
  m_line = *line;
  EndModal(wxID_OK);
}

}  // namespace velmora::ui

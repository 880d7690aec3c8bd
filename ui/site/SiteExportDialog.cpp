/*
 * Collects and checks the input for an export. The constructor builds the dialog from a resource
 * and looks up its three controls; if any of that fails, ShowModal answers as if cancelled. The
 * getters can be read after the dialog has closed, and the same object can be shown again with its
 * fields intact.
 */
#include "ui/site/SiteExportDialog.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "res/resource.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/resources/ResourceUi.h"
#include "ui/site/FolderDialog.h"

namespace velmora::ui {

SiteExportDialog::SiteExportDialog(wxWindow* parent, const wxString& source) {
  m_created = CreateDialogFromResource(*this, parent, IDD_SITE_EXPORT);
  if (!m_created) return;
  m_source = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_EXPORT_SOURCE));
  m_target = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_EXPORT_TARGET));
  m_emoji = dynamic_cast<wxCheckBox*>(FindWindow(IDC_EXPORT_EMOJI));
  if (!m_source || !m_target || !m_emoji) {
    m_created = false;
    return;
  }
  // ChangeValue sets the text without sending a text event. The focus then goes to the first box
  // still to be filled.
  m_source->ChangeValue(source);
  (source.empty() ? m_source : m_target)->SetFocus();
  // The handler does not skip the event, so wxDialog's own OK handling does not run and only
  // OnOK's EndModal closes the dialog.
  Bind(wxEVT_BUTTON, &SiteExportDialog::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(m_source, IDS_CHOOSE_SITE_TO_EXPORT); }, IDC_EXPORT_SOURCE_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(m_target, IDS_CHOOSE_EXPORT_TARGET); }, IDC_EXPORT_TARGET_BROWSE);
}

int SiteExportDialog::ShowModal() { return m_created ? wxDialog::ShowModal() : wxID_CANCEL; }

// Surrounding blanks are stripped, so a box holding only spaces counts as empty in OnOK.
wxString SiteExportDialog::GetSource() const { return m_source ? m_source->GetValue().Strip(wxString::both) : wxString(); }
wxString SiteExportDialog::GetTarget() const { return m_target ? m_target->GetValue().Strip(wxString::both) : wxString(); }
bool SiteExportDialog::GetEmoji() const { return m_emoji && m_emoji->GetValue(); }

void SiteExportDialog::OnOK(wxCommandEvent&) {
  if (GetSource().empty() || GetTarget().empty()) {
    ShowMessage(this, ResourceString(IDP_EXPORT_NEEDS_FOLDERS));
    (GetSource().empty() ? m_source : m_target)->SetFocus();
    return;
  }
  EndModal(wxID_OK);
}

void SiteExportDialog::Browse(wxTextCtrl* box, unsigned prompt) {
  FolderDialog chooser(this, ResourceString(prompt), box->GetValue());
  // Cancelling the chooser leaves the typed text untouched.
  if (chooser.ShowModal() != wxID_OK) return;
  box->ChangeValue(chooser.GetChosenFolder());
  box->SetFocus();
}

}  // namespace velmora::ui

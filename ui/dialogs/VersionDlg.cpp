/*
 * Builds the dialog from its template and runs it modally only when that worked.
 */
#include "ui/dialogs/VersionDlg.h"

#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

CVersionDlg::CVersionDlg() {
  m_bCreated = velmora::ui::CreateDialogFromResource(*this, nullptr, IDD_VERSION);
}

int CVersionDlg::ShowModal() { return m_bCreated ? wxDialog::ShowModal() : wxID_CANCEL; }

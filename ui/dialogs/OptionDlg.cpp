#include "ui/dialogs/OptionDlg.h"

#include <wx/checkbox.h>

#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "ui/resources/ResourceUi.h"

COptionDlg::COptionDlg(wxWindow* pParent) : m_bUseGifEmoji(0) {
  m_bCreated = velmora::ui::CreateDialogFromResource(*this, pParent, IDD_OPTION);
  if (!m_bCreated) return;
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

int COptionDlg::ShowModal() { return m_bCreated ? wxDialog::ShowModal() : wxID_CANCEL; }

bool COptionDlg::DoDataExchange(bool bSaveAndValidate) {
  auto* box = dynamic_cast<wxCheckBox*>(FindWindow(IDC_USE_GIF_EMOJI));
  if (!box) return false;
  if (bSaveAndValidate) {
    m_bUseGifEmoji = box->GetValue() ? 1 : 0;
  } else {
    // 0, 1 and 2 are shown as they are, and the box has no third state, so 2 shows ticked;
    // any other value shows clear.
    box->SetValue(m_bUseGifEmoji == 1 || m_bUseGifEmoji == 2);
  }
  return true;
}

bool COptionDlg::OnInitDialog() {
  m_bUseGifEmoji = GetUseGifEmoji();
  TransferDataToWindow();
  // The focus starts on the first control of the tab order (OK).
  for (wxWindow* child : GetChildren()) {
    if (child->IsShown() && child->IsEnabled() && child->AcceptsFocus()) {
      child->SetFocus();
      break;
    }
  }
  return true;
}

void COptionDlg::OnOK() {
  TransferDataFromWindow();
  SetUseGifEmoji(m_bUseGifEmoji);
  EndModal(wxID_OK);
}

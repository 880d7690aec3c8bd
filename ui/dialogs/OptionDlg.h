// The options dialog (template 130): the pictogram option as one check box.
#pragma once

#include <wx/dialog.h>

class COptionDlg : public wxDialog {
 public:
  explicit COptionDlg(wxWindow* pParent = nullptr);

  // wxID_OK after OK or Enter (the option is then written), wxID_CANCEL otherwise, also when
  // the dialog could not be made.
  int ShowModal() override;

  bool TransferDataToWindow() override { return DoDataExchange(false); }
  bool TransferDataFromWindow() override { return DoDataExchange(true); }

  // The check box's value: 0 clear, 1 ticked.
  int m_bUseGifEmoji;

 protected:
  // Moves m_bUseGifEmoji to the check box or, with `bSaveAndValidate`, back.
  virtual bool DoDataExchange(bool bSaveAndValidate);
  virtual bool OnInitDialog();
  virtual void OnOK();

 private:
  bool m_bCreated;
};

// The version dialog (template 100): the program's icon, name and version, and OK.
#pragma once

#include <wx/dialog.h>

class CVersionDlg : public wxDialog {
 public:
  // No parent: the dialog belongs to the main window while it is shown.
  CVersionDlg();

  // wxID_CANCEL at once when the dialog could not be made.
  int ShowModal() override;

 private:
  bool m_bCreated;
};

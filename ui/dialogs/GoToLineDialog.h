// The go-to-line dialog (template 140): a line number, OK and ｷｬﾝｾﾙ. It starts with the caret's
// line, selected; OK with anything that is not a line number says so and keeps the dialog open.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

namespace velmora::ui {

class GoToLineDialog : public wxDialog {
 public:
  GoToLineDialog(wxWindow* parent, long currentLine);

  // wxID_OK once a line number was given, wxID_CANCEL otherwise (also when the dialog could not
  // be made).
  int ShowModal() override;
  // The line given, from 1; it may lie past the page's end.
  long GetLine() const { return m_line; }
  // The number's box, to type into.
  wxTextCtrl* GetNumberBox() const { return m_number; }

 private:
  void OnOK(wxCommandEvent& event);

  bool m_created = false;
  wxTextCtrl* m_number = nullptr;
  long m_line = 0;
};

}  // namespace velmora::ui

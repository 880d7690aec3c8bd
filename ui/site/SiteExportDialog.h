// The export's dialog (template 160): the site's folder, the folder to write to, each typed or
// chosen with 参照..., and whether pictograms become Unicode emoji. OK with a folder missing
// says so and keeps the dialog open.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace velmora::ui {

class SiteExportDialog : public wxDialog {
 public:
  // `source`: the folder proposed as the site's (the open page's, say); may be empty.
  SiteExportDialog(wxWindow* parent, const wxString& source);

  // wxID_CANCEL also when the dialog could not be made.
  int ShowModal() override;

  wxString GetSource() const;
  wxString GetTarget() const;
  bool GetEmoji() const;
  // The fields and the choice, to fill in (a test, or the dialog shown again after a refusal).
  wxTextCtrl* GetSourceBox() const { return m_source; }
  wxTextCtrl* GetTargetBox() const { return m_target; }
  wxCheckBox* GetEmojiBox() const { return m_emoji; }

 private:
  void OnOK(wxCommandEvent& event);
  void Browse(wxTextCtrl* box, unsigned prompt);

  bool m_created = false;
  wxTextCtrl* m_source = nullptr;
  wxTextCtrl* m_target = nullptr;
  wxCheckBox* m_emoji = nullptr;
};

}  // namespace velmora::ui

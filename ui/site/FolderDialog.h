// The folder choosers of the site's commands: the system's folder dialog, which can also be
// answered without being shown (by a modal-dialog hook), since the native dialog tells its
// folder only once it has been shown.
#pragma once

#include <wx/dirdlg.h>

namespace velmora::ui {

class FolderDialog : public wxDirDialog {
 public:
  FolderDialog(wxWindow* parent, const wxString& prompt, const wxString& folder)
      : wxDirDialog(parent, prompt, folder, wxDD_DEFAULT_STYLE), m_prompt(prompt) {}

  // The chosen folder once ShowModal returned wxID_OK.
  wxString GetChosenFolder() const { return m_answer.empty() ? GetPath() : m_answer; }
  void SetAnswer(const wxString& folder) { m_answer = folder; }
  // The native dialog tells its prompt only once shown.
  const wxString& GetPrompt() const { return m_prompt; }

 private:
  wxString m_prompt;
  wxString m_answer;
};

}  // namespace velmora::ui

// The open and save dialogs of pages: the system's file dialog, which also remembers what it
// proposed and can be answered without being shown (by a modal-dialog hook), since the native
// dialog only tells its path once it has been shown.
#pragma once

#include <wx/filedlg.h>

namespace velmora::ui {

class PageFileDialog : public wxFileDialog {
 public:
  PageFileDialog(wxWindow* parent, const wxString& title, const wxString& directory, const wxString& name,
                 const wxString& wildcard, long style)
      : wxFileDialog(parent, title, directory, name, wildcard, style),
        m_title(title),
        m_proposedDirectory(directory),
        m_proposedName(name) {
    SetFilterIndex(0);
  }

  // The chosen full path once ShowModal returned wxID_OK.
  wxString GetChosenPath() const { return m_answer.empty() ? GetPath() : m_answer; }
  void SetAnswer(const wxString& path) { m_answer = path; }
  // Proposes `path` again (directory and name).
  void Propose(const wxString& path) {
    m_answer.clear();
    m_proposedDirectory = path.BeforeLast('/');
    m_proposedName = path.AfterLast('/');
    SetPath(path);
  }

  // The native dialog tells its title only once shown.
  const wxString& GetRequestedTitle() const { return m_title; }
  const wxString& GetProposedDirectory() const { return m_proposedDirectory; }
  const wxString& GetProposedName() const { return m_proposedName; }

 private:
  wxString m_title;
  wxString m_proposedDirectory;
  wxString m_proposedName;
  wxString m_answer;
};

}  // namespace velmora::ui

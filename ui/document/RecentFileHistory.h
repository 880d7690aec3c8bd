// The recent-file list as the document manager's file history: CRecentFileList's rules for the
// entries and their menu texts, shown in the File menu in place of the grayed placeholder item.
#pragma once

#include <wx/filehistory.h>

#include "settings/RecentFileList.h"

namespace velmora::profile {
class ProfileFile;
}

namespace velmora::ui {

class RecentFileHistory : public wxFileHistory {
 public:
  // Entries get the ids baseId, baseId + 1, ...; the menu item with baseId is the placeholder.
  RecentFileHistory(size_t places, wxWindowID baseId);

  // Unlike the toolkit's own history, this one tells nobody else about the files.
  void AddFileToHistory(const wxString& file) override;
  void RemoveFileFromHistory(size_t i) override;
  wxString GetHistoryFile(size_t i) const override;
  size_t GetCount() const override;
  int GetMaxFiles() const override;

  void UseMenu(wxMenu* menu) override;
  void RemoveMenu(wxMenu* menu) override;
  void AddFilesToMenu() override;
  void AddFilesToMenu(wxMenu* menu) override;

  // The section "Recent File List" of the profile: read at start; at exit merged with the
  // section as it is then (CRecentFileList::MergedWith) and written back.
  void Load(const profile::ProfileFile& profile);
  bool Save(profile::ProfileFile& profile) const;

  const CRecentFileList& List() const { return m_list; }

 private:
  void ShowIn(wxMenu* menu);
  void ShowInAllMenus();

  CRecentFileList m_list;
  wxString m_placeholder;
};

}  // namespace velmora::ui

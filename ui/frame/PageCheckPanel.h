// The page check's panel: a line that names the handset the page was checked for (or says that
// nothing was found), then the findings, one a row: line, column, what was found. A double-click
// or Enter on a row asks for the editor's caret to go to its place.
#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

#include "handset/PageCheck.h"

namespace velmora::ui {

class PageCheckPanel : public wxPanel {
 public:
  using GoToPlace = std::function<void(long line, long column)>;

  PageCheckPanel(wxWindow* parent, GoToPlace goToPlace);

  // Shows the findings of a check for `handset`, a row selected when there is one.
  void ShowFindings(const handset::HandsetProfile& handset, std::vector<handset::PageFinding> findings);
  const std::vector<handset::PageFinding>& Findings() const { return m_findings; }
  wxListCtrl* GetList() const { return m_list; }
  wxString Heading() const { return m_heading->GetLabel(); }

 private:
  void OnActivated(wxListEvent& event);

  GoToPlace m_goToPlace;
  wxStaticText* m_heading;
  wxListCtrl* m_list;
  std::vector<handset::PageFinding> m_findings;
};

}  // namespace velmora::ui

// The window of a site's check: a line that sums it up, then every page with its budget and each
// of its findings, one a row (a page with none has one row that says so), then what could not be
// checked. A double-click or Enter on a row opens its page at its place.
#pragma once

#include <wx/frame.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "handset/HandsetProfiles.h"
#include "site/SiteCheck.h"

class wxListCtrl;
class wxListEvent;
class wxStaticText;

namespace velmora::ui {

class SiteCheckWindow : public wxFrame {
 public:
  // Opens the page at `path`, its caret at `line` and `column` (from 1).
  using OpenPlace = std::function<void(const std::filesystem::path& path, long line, long column)>;

  SiteCheckWindow(wxWindow* parent, OpenPlace openPlace);

  // Shows the check of the site at `folder` for `handset`.
  void ShowCheck(const wxString& folder, const handset::HandsetProfile& handset, site::SiteCheckResult result);

  // One row of the list: a finding of a page, a page without any, or an entry not checked.
  struct Row {
    const site::CheckedPage* page = nullptr;    // null for an entry not checked
    const site::SiteFinding* finding = nullptr;  // null for a page without findings
  };
  const std::vector<Row>& Rows() const { return m_rows; }
  wxListCtrl* GetList() const { return m_list; }
  wxString Summary() const;

 private:
  void OnActivated(wxListEvent& event);

  OpenPlace m_openPlace;
  wxStaticText* m_summary = nullptr;
  wxListCtrl* m_list = nullptr;
  site::SiteCheckResult m_result;
  std::vector<Row> m_rows;
};

}  // namespace velmora::ui

/*
 * Lists the findings of a page check and reports the place of an activated row. The list control
 * stores no rows: it reads the panel's own vector whenever it needs a row's text, so ShowFindings
 * has to keep the vector, the item count and the selection in step. An activated row goes the
 * other way, from its index through the same vector to the callback given at construction.
 */
#include "ui/frame/PageCheckPanel.h"

#include <wx/sizer.h>

#include <algorithm>

#include "res/StringTable.h"
#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {

// The rows are asked for as they are drawn, so that a page with thousands of findings shows at
// once.
class FindingList : public wxListCtrl {
 public:
  FindingList(wxWindow* parent, const std::vector<handset::PageFinding>& findings)
      : wxListCtrl(parent, IDC_PAGE_CHECK_LIST, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES),
        m_findings(findings) {}

 private:
  // The row is not checked here: the item count that ShowFindings sets equals the vector's size,
  // and that keeps the index in range.
  wxString OnGetItemText(long row, long column) const override {
    const handset::PageFinding& finding = m_findings[static_cast<std::size_t>(row)];
    switch (column) {
      case 0: return wxString::Format("%zu", finding.m_line);
      case 1: return wxString::Format("%zu", finding.m_column);
      default: return FromUtf8(finding.m_message);
    }
  }

  // Refers to the panel's vector, so a new set of findings is seen without a copy.
  const std::vector<handset::PageFinding>& m_findings;
};

PageCheckPanel::PageCheckPanel(wxWindow* parent, GoToPlace goToPlace)
    : wxPanel(parent, IDC_PAGE_CHECK_PANEL), m_goToPlace(std::move(goToPlace)) {
  m_heading = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
  m_list = new FindingList(this, m_findings);
  // Eights stand in for a number of seven digits, so both number columns fit one in the list's
  // current font.
  const int digits = m_list->GetTextExtent("8888888").GetWidth();
  m_list->AppendColumn(ResourceString(IDS_CHECK_COLUMN_LINE), wxLIST_FORMAT_RIGHT, digits + FromDIP(16));
  m_list->AppendColumn(ResourceString(IDS_CHECK_COLUMN_COLUMN), wxLIST_FORMAT_RIGHT, digits + FromDIP(16));
  m_list->AppendColumn(ResourceString(IDS_CHECK_COLUMN_FINDING), wxLIST_FORMAT_LEFT, FromDIP(900));
  // Activation is a double-click or Enter on a row.
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &PageCheckPanel::OnActivated, this);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_heading, 0, wxEXPAND | wxALL, FromDIP(3));
  column->Add(m_list, 1, wxEXPAND);
  SetSizer(column);
}

// The vector is replaced before the item count changes, because the list may ask for texts as soon
// as it has the new count.
void PageCheckPanel::ShowFindings(const handset::HandsetProfile& handset, std::vector<handset::PageFinding> findings) {
  m_findings = std::move(findings);
  const std::string label = handset::HandsetWithVersion(handset);
  m_heading->SetLabel(FromUtf8(m_findings.empty() ? res::FormatMessage(IDS_CHECK_NOTHING_FOUND, label)
                                                  : res::FormatMessage(IDS_CHECK_PANEL_TITLE, label)));
  // The row the user stands on stays chosen as the list is made again; the first one at first.
  const long selected = std::max(0L, m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  m_list->SetItemCount(static_cast<long>(m_findings.size()));
  if (!m_findings.empty()) {
    // With row 7 selected and only 5 findings left, min(7, 4) selects row 4, the last one. With no
    // selection before, GetNextItem gives -1, which was raised to 0 above.
    const long row = std::min(selected, static_cast<long>(m_findings.size()) - 1);
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  // The count may be the same as before while the texts differ, so the rows are repainted in any
  // case.
  m_list->Refresh();
}

void PageCheckPanel::OnActivated(wxListEvent& event) {
  const long row = event.GetIndex();
  // An index outside the vector, or a panel made without a callback, does nothing.
  if (row < 0 || row >= static_cast<long>(m_findings.size()) || !m_goToPlace) return;
  const handset::PageFinding& finding = m_findings[static_cast<std::size_t>(row)];
  m_goToPlace(static_cast<long>(finding.m_line), static_cast<long>(finding.m_column));
}

}  // namespace velmora::ui

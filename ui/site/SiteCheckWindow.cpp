/*
 * Shows the result of a site check as a table and opens the place a row stands for. ShowCheck
 * keeps the result and fills a flat list of rows pointing into it; the virtual list control reads
 * those rows by index whenever it draws a cell. Activating a row that has a page passes the page's
 * path, a line and a column to the callback given at construction.
 */
#include "ui/site/SiteCheckWindow.h"

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "handset/PageCheck.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "text/PrintableText.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {

namespace {

// The values are the column indexes wx passes to OnGetItemText, so their order must match the
// AppendColumn calls in the constructor.
enum Column { kPage, kBudget, kLine, kColumn, kFinding };

}  // namespace

// The rows are asked for as they are drawn, so that a site of thousands of pages shows at once.
class SiteFindingList : public wxListCtrl {
 public:
  SiteFindingList(wxWindow* parent, const std::vector<SiteCheckWindow::Row>& rows)
      : wxListCtrl(parent, IDC_SITE_CHECK_LIST, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES),
        m_rows(rows) {}

 private:
  wxString OnGetItemText(long item, long column) const override {
    const SiteCheckWindow::Row& row = m_rows[static_cast<std::size_t>(item)];
    const site::SiteFinding* finding = row.finding;
    switch (column) {
      // A row without a finding has a page, since ShowCheck sets at least one of the two, so
      // row.page is read here without a test.
      case kPage: return FromUtf8(PrintableText(finding ? finding->m_file : row.page->m_name));
      case kBudget: return row.page ? FromUtf8(handset::FormatBudget(row.page->m_budget)) : wxString();
      case kLine: return finding && finding->m_line > 0 ? wxString::Format("%zu", finding->m_line) : wxString();
      case kColumn: return finding && finding->m_line > 0 ? wxString::Format("%zu", finding->m_column) : wxString();
      default: return finding ? FromUtf8(finding->m_message) : ResourceString(IDS_SITE_PAGE_CLEAN);
    }
  }

  // Refers to the window's own rows, so a refill in ShowCheck needs no copy; the item count must
  // follow each change of size.
  const std::vector<SiteCheckWindow::Row>& m_rows;
};

SiteCheckWindow::SiteCheckWindow(wxWindow* parent, OpenPlace openPlace)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      m_openPlace(std::move(openPlace)) {
  auto* panel = new wxPanel(this);
  panel->SetFont(DialogResourceFont());
  m_summary = new wxStaticText(panel, IDC_SITE_CHECK_SUMMARY, wxEmptyString);
  m_list = new SiteFindingList(panel, m_rows);
  const int digits = m_list->GetTextExtent("8888888").GetWidth();
  m_list->AppendColumn(ResourceString(IDS_SITE_CHECK_COLUMN_PAGE), wxLIST_FORMAT_LEFT, FromDIP(200));
  m_list->AppendColumn(ResourceString(IDS_SITE_CHECK_COLUMN_BUDGET), wxLIST_FORMAT_RIGHT, FromDIP(90));
  m_list->AppendColumn(ResourceString(IDS_CHECK_COLUMN_LINE), wxLIST_FORMAT_RIGHT, digits + FromDIP(16));
  m_list->AppendColumn(ResourceString(IDS_CHECK_COLUMN_COLUMN), wxLIST_FORMAT_RIGHT, digits + FromDIP(16));
  m_list->AppendColumn(ResourceString(IDS_SITE_CHECK_COLUMN_FINDING), wxLIST_FORMAT_LEFT, FromDIP(600));
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &SiteCheckWindow::OnActivated, this);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_summary, 0, wxEXPAND | wxALL, FromDIP(6));
  column->Add(m_list, 1, wxEXPAND);
  panel->SetSizer(column);
  SetClientSize(FromDIP(wxSize(900, 420)));
}

void SiteCheckWindow::ShowCheck(const wxString& folder, const handset::HandsetProfile& handset,
                                site::SiteCheckResult result) {
  // The rows hold pointers into m_result, so it is stored first and must stay unchanged until the
  // rows are rebuilt.
  m_result = std::move(result);
  m_rows.clear();
  for (const site::CheckedPage& page : m_result.m_pages) {
    // A page without findings still gets a row: one such page, one page with three findings and
    // two unread entries make 1 + 3 + 2 = 6 rows.
    if (page.m_findings.empty()) m_rows.push_back({&page, nullptr});
    for (const site::SiteFinding& finding : page.m_findings) m_rows.push_back({&page, &finding});
  }
  for (const site::SiteFinding& unread : m_result.m_unread) m_rows.push_back({nullptr, &unread});
  SetTitle(FromUtf8(res::FormatMessage(IDS_SITE_CHECK_TITLE, folder.utf8_string())));
  m_summary->SetLabel(FromUtf8(res::FormatMessage(IDS_SITE_CHECK_SUMMARY, {std::to_string(m_result.m_pages.size()),
                                                                           std::to_string(m_result.FindingCount()),
                                                                           std::to_string(m_result.PagesWithFindings())}) +
                               " - " + handset::HandsetWithVersion(handset)));
  // Set once the rows are complete, because the list may ask for any index below this count.
  m_list->SetItemCount(static_cast<long>(m_rows.size()));
  if (!m_rows.empty()) m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  // The count can equal the earlier one while the contents differ, so a redraw is asked for
  // explicitly.
  m_list->Refresh();
}

wxString SiteCheckWindow::Summary() const { return m_summary->GetLabel(); }

void SiteCheckWindow::OnActivated(wxListEvent& event) {
  const long item = event.GetIndex();
  if (item < 0 || item >= static_cast<long>(m_rows.size()) || !m_openPlace) return;
  const Row& row = m_rows[static_cast<std::size_t>(item)];
  if (!row.page) return;  // an entry that could not be checked has no place to open
  const long line = row.finding ? static_cast<long>(row.finding->m_line) : 1;
  const long column = row.finding ? static_cast<long>(row.finding->m_column) : 1;
  m_openPlace(row.page->m_path, line, column);
}

}  // namespace velmora::ui

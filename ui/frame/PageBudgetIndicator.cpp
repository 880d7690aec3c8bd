#include "ui/frame/PageBudgetIndicator.h"

#include <wx/settings.h>

#include "res/resource.h"

#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// The warning as a status bar shows one: light text on a dark red ground, bold, so that it reads
// in every theme and without colour.
const wxColour kWarningText(0xFF, 0xFF, 0xFF);
const wxColour kWarningGround(0xC0, 0x1C, 0x28);

}  // namespace

PageBudgetIndicator::PageBudgetIndicator(wxStatusBar* bar)
    : wxStaticText(bar, IDC_PAGE_BUDGET, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE),
      m_bar(bar) {
  bar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    FitToPane();
    event.Skip();
  });
  FitToPane();
}

void PageBudgetIndicator::ShowBudget(const handset::PageBudget& budget, const handset::HandsetProfile& handset) {
  const wxString text = FromUtf8(handset::FormatBudget(budget));
  if (GetLabel() != text) SetLabel(text);
  SetToolTip(FromUtf8(handset::HandsetWithVersion(handset)));
  if (budget.IsOver() == m_warning) return;
  m_warning = budget.IsOver();
  wxFont font = m_bar->GetFont();
  if (m_warning) font.MakeBold();
  SetFont(font);
  SetForegroundColour(m_warning ? kWarningText : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  SetBackgroundColour(m_warning ? kWarningGround : m_bar->GetBackgroundColour());
  Refresh();
}

void PageBudgetIndicator::FitToPane() {
  wxRect pane;
  if (!m_bar->GetFieldRect(PageBudgetPane(), pane)) return;
  SetSize(pane.Deflate(1));
}

}  // namespace velmora::ui

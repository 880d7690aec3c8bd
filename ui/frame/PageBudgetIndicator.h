// The page's budget in the status bar, after the caret's pane: "4.2 / 5 KB", the page with the
// pictures it names against the chosen handset's limit, in the warning's colours when over it.
#pragma once

#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "handset/PageCheck.h"

namespace velmora::ui {

class PageBudgetIndicator : public wxStaticText {
 public:
  // A label over the status bar's budget pane, kept in it as the bar changes size.
  explicit PageBudgetIndicator(wxStatusBar* bar);

  void ShowBudget(const handset::PageBudget& budget, const handset::HandsetProfile& handset);
  bool IsWarning() const { return m_warning; }

 private:
  void FitToPane();

  wxStatusBar* m_bar;
  bool m_warning = false;
};

}  // namespace velmora::ui

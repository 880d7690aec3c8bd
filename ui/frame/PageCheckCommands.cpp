/*
 * Checks the previewed page against the chosen handset and shows the findings in a docked panel
 * and the size in the status bar. ConnectPageCheck makes both windows and binds the frame's events
 * to one shared PageCheckState. The handlers hold that state through a shared_ptr, so it lives as
 * long as they stay bound. The text checked is what the live preview last showed, not the
 * editor's, so a check follows a refresh.
 */
#include "ui/frame/PageCheckCommands.h"

#include <wx/aui/aui.h>

#include <memory>
#include <string>

#include "handset/HandsetProfiles.h"
#include "handset/PageCheck.h"
#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/PageCheckSettings.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/frame/LivePreview.h"
#include "ui/frame/PageBudgetIndicator.h"
#include "ui/frame/PageCheckPanel.h"
#include "ui/pane/HandsetViewCommands.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

constexpr const char* kPanelPane = "pageCheck";
constexpr int kPanelHeight = 170;

std::string PagePath(wxDocParentFrame& frame) {
  auto* manager = static_cast<PageDocManager*>(frame.GetDocumentManager());
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  return page ? page->GetPath().utf8_string() : std::string();
}

// What the check last looked at, and the work that follows a new refresh.
class PageCheckState {
 public:
  PageCheckState(wxDocParentFrame& frame, wxAuiManager& docking, LivePreview& preview, PageCheckPanel* panel,
                 PageBudgetIndicator* budget)
      : m_frame(frame), m_docking(docking), m_preview(preview), m_panel(panel), m_budget(budget) {}

  // The docking manager's pane is the one record of whether the panel is shown, so the close
  // button and the command cannot disagree.
  bool IsPanelShown() { return m_docking.GetPane(kPanelPane).IsShown(); }

  // The pane is shown before Recheck, which would otherwise take the panel for hidden and measure
  // the budget alone.
  void ShowPanel(bool show) {
    m_docking.GetPane(kPanelPane).Show(show);
    m_docking.Update();
    profile::SetPageCheckShown(show);
    if (!show) return;
    // The page as it is now, not as at the last tick.
    m_preview.Refresh(false);
    Recheck();
    m_panel->GetList()->SetFocus();
  }

  // Cheap unless the preview showed a new text or the page has another name since the last look.
  void RecheckWhenChanged() {
    // The name counts too because it is passed to the check: saving the same text under another
    // path leaves the count alone but still needs a new look.
    if (m_preview.ShownCount() != m_shownCount || PagePath(m_frame) != m_pagePath) Recheck();
  }

  // Count and path are noted first, so the next idle event finds nothing new. The findings are
  // worked out only while the panel is shown; the budget is brought up to date either way.
  void Recheck() {
    m_shownCount = m_preview.ShownCount();
    m_pagePath = PagePath(m_frame);
    const std::string& page = m_preview.ShownPageBytes();
    const handset::HandsetProfile& handset = ChosenHandset();
    if (IsPanelShown()) {
      handset::PageCheckResult result = handset::CheckPage(page, m_pagePath, handset);
      m_panel->ShowFindings(handset, std::move(result.m_findings));
      m_budget->ShowBudget(result.m_budget, handset);
    } else {
      m_budget->ShowBudget(handset::MeasurePage(page, m_pagePath, handset), handset);
    }
  }

 private:
  wxDocParentFrame& m_frame;
  wxAuiManager& m_docking;
  LivePreview& m_preview;
  PageCheckPanel* m_panel;
  PageBudgetIndicator* m_budget;
  std::uint64_t m_shownCount = 0;
  std::string m_pagePath;
};

}  // namespace

void ConnectPageCheck(wxDocParentFrame& frame, wxAuiManager& docking, LivePreview& preview,
                      std::function<PageEditor*()> editor) {
  // The editor is looked up when a finding is chosen, since it may not exist yet when the panel is
  // made.
  auto* panel = new PageCheckPanel(&frame, [editor = std::move(editor)](long line, long column) {
    if (PageEditor* pageEditor = editor()) {
      pageEditor->GoToPlace(line, column);
      pageEditor->SetFocus();
    }
  });
  docking.AddPane(panel, wxAuiPaneInfo()
                             .Name(kPanelPane)
                             .Caption(FromUtf8(res::CommandToolTip(ID_VIEW_PAGE_CHECK)))
                             .Bottom()
                             .BestSize(-1, frame.FromDIP(kPanelHeight))
                             .MinSize(-1, frame.FromDIP(60))
                             .CloseButton(true)
                             .Floatable(false)
                             .Show(profile::GetPageCheckShown()));
  auto state =
      std::make_shared<PageCheckState>(frame, docking, preview, panel, new PageBudgetIndicator(frame.GetStatusBar()));

  const int command = res::CommandToWxId(ID_VIEW_PAGE_CHECK);
  frame.Bind(wxEVT_MENU, [state](wxCommandEvent&) { state->ShowPanel(!state->IsPanelShown()); }, command);
  frame.Bind(wxEVT_UPDATE_UI, [state](wxUpdateUIEvent& event) { event.Check(state->IsPanelShown()); }, command);
  // The pane's own close button does not go through ShowPanel, so the choice is saved here. The
  // event comes for other panes as well, hence the test of the name.
  frame.Bind(wxEVT_AUI_PANE_CLOSE, [](wxAuiManagerEvent& event) {
    if (event.GetPane() && event.GetPane()->name == kPanelPane) profile::SetPageCheckShown(false);
    event.Skip();
  });
  // Another handset chosen (表示 → 端末): checked again once its name is in the profile.
  frame.Bind(
      wxEVT_MENU,
      [state, &frame](wxCommandEvent& event) {
        // A change of handset moves neither the count nor the path, so Recheck is called outright.
        // CallAfter puts it behind the handlers that Skip lets run next.
        frame.CallAfter([state] { state->Recheck(); });
        event.Skip();
      },
      res::CommandToWxId(ID_VIEW_HANDSET_FIRST), res::CommandToWxId(ID_VIEW_HANDSET_LAST));
  // After whatever refreshed the preview (a tick, a confirmed option, an opened page); a key
  // typed only gets as far as comparing two numbers.
  frame.Bind(wxEVT_IDLE, [state](wxIdleEvent& event) {
    state->RecheckWhenChanged();
    event.Skip();
  });
  state->Recheck();
}

// Looks through the frame's child windows by id; null before ConnectPageCheck has run.
PageCheckPanel* FindPageCheckPanel(wxWindow& frame) {
  return dynamic_cast<PageCheckPanel*>(frame.FindWindow(IDC_PAGE_CHECK_PANEL));
}

PageBudgetIndicator* FindPageBudgetIndicator(wxWindow& frame) {
  return dynamic_cast<PageBudgetIndicator*>(frame.FindWindow(IDC_PAGE_BUDGET));
}

}  // namespace velmora::ui

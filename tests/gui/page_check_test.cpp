// The page check in the real main window: its panel and command, the way from a finding to its
// place in the editor, the budget in the status bar, and when the check runs.
#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/listctrl.h>

#include <string>

#include "WindowFixture.h"
#include "res/resource.h"
#include "settings/PageCheckSettings.h"
#include "settings/ProfileSettings.h"
#include "ui/frame/PageBudgetIndicator.h"
#include "ui/frame/PageCheckCommands.h"
#include "ui/frame/PageCheckPanel.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::test {
namespace {

using Open = ui::PageDocManager::OpenResult;

class PageCheckTest : public WindowTest {
 protected:
  ui::PageCheckPanel* Panel() { return ui::FindPageCheckPanel(*frame); }
  ui::PageBudgetIndicator* Budget() { return ui::FindPageBudgetIndicator(*frame); }
  bool PanelShown() { return frame->GetDockManager().GetPane(Panel()).IsShown(); }
  // A tick of the preview timer, and what follows it once the events have run.
  void Tick() {
    frame->RefreshPreview(false);
    Pump();
  }
  void Activate(long row) {
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, IDC_PAGE_CHECK_LIST);
    event.SetEventObject(Panel()->GetList());
    event.m_itemIndex = row;
    Panel()->GetList()->GetEventHandler()->ProcessEvent(event);
  }
};

TEST_F(PageCheckTest, AFindingLeadsTheCaretToItsPlace) {
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(PanelShown());
  ASSERT_EQ(manager->OpenPage(WriteFile("table.jsp", "<html>\r\n<%-- gone --%><body>\r\n\x93\xfa\x96\x7b <table>\r\n")),
            Open::Opened);
  Pump();

  SendCommand(ID_VIEW_PAGE_CHECK);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(IsChecked(ID_VIEW_PAGE_CHECK));
  EXPECT_TRUE(profile::GetPageCheckShown());
  ASSERT_EQ(Panel()->Findings().size(), 1u);
  EXPECT_EQ(Panel()->GetList()->GetItemText(0, 0), "3");
  EXPECT_EQ(Panel()->GetList()->GetItemText(0, 1), "4");
  EXPECT_EQ(Panel()->GetList()->GetItemText(0, 2), wxString::FromUTF8("<table> は SH505i (iﾓｰﾄﾞ HTML 5.0) では使えません"));

  // A double-click or Enter on the row: the caret before "<table>", and the editor has the keys.
  Activate(0);
  EXPECT_EQ(Editor()->CaretLine(), 3);
  EXPECT_EQ(Editor()->CaretColumn(), 4);
  EXPECT_EQ(wxWindow::FindFocus(), Editor());

  // The command again hides the panel, and the profile keeps it hidden.
  SendCommand(ID_VIEW_PAGE_CHECK);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(profile::GetPageCheckShown());
}

TEST_F(PageCheckTest, TheCheckFollowsTheRefreshNotTheKeys) {
  // Ticks come from the test alone, and no pause in the typing refreshes (on a busy machine the
  // typing can pause long enough).
  frame->GetLivePreview().Stop();
  frame->GetLivePreview().SetRefreshOnPause(false);
  SendCommand(ID_VIEW_PAGE_CHECK);
  EXPECT_TRUE(Panel()->Findings().empty());
  EXPECT_EQ(Panel()->Heading(), wxString::FromUTF8("SH505i (iﾓｰﾄﾞ HTML 5.0) で問題になる箇所は見つかりませんでした。"));

  Type("<table>");
  Pump();
  EXPECT_TRUE(Panel()->Findings().empty()) << "checked before the preview showed the text";
  Tick();
  ASSERT_EQ(Panel()->Findings().size(), 1u);
  EXPECT_EQ(Panel()->Findings()[0].m_column, 1u);
}

TEST_F(PageCheckTest, TheBudgetWarnsOverTheChosenHandsetsLimit) {
  ASSERT_EQ(manager->OpenPage(WriteFile("at-limit.jsp", std::string(5120, 'a'))), Open::Opened);
  Pump();
  Tick();
  ASSERT_NE(Budget(), nullptr);
  EXPECT_EQ(Budget()->GetLabel(), "5.0 / 20 KB");
  // 表示 → 端末 → D501i, the handset view off: the budget follows the choice at once.
  SendCommand(ID_VIEW_HANDSET_FIRST);
  Pump();
  EXPECT_EQ(Budget()->GetLabel(), "5.0 / 5 KB");
  EXPECT_FALSE(Budget()->IsWarning());
  EXPECT_EQ(Budget()->GetToolTipText(), wxString::FromUTF8("D501i (iﾓｰﾄﾞ HTML 1.0)"));
  wxRect pane;
  ASSERT_TRUE(frame->GetStatusBar()->GetFieldRect(ui::PageBudgetPane(), pane));
  EXPECT_TRUE(pane.Contains(Budget()->GetRect()));

  Editor()->DocumentEnd();
  Type("b");
  Tick();
  EXPECT_EQ(Budget()->GetLabel(), "5.1 / 5 KB");
  EXPECT_TRUE(Budget()->IsWarning());
}

}  // namespace
}  // namespace velmora::test

// The page check in the editor. 表示 → ページの点検 (F7) shows or hides its panel, docked under the
// editor and the preview (kept shown or hidden in the profile); the status bar shows the page's
// budget after the caret's place. Both follow the page as the preview shows it, for the handset
// chosen in the profile (SH505i when none is): they are worked out after a refresh of the preview,
// never as keys are typed, and the check itself only while its panel is open.
#pragma once

class CMainFrame;

namespace velmora::ui {

class PageCheckPanel;
class PageBudgetIndicator;

// Makes the panel (hidden unless the profile says shown) and the budget's pane and binds the
// command. Called once the frame has its status bar and its splitter.
void ConnectPageCheck(CMainFrame& frame);

// The frame's panel and budget pane; null before ConnectPageCheck.
PageCheckPanel* FindPageCheckPanel(CMainFrame& frame);
PageBudgetIndicator* FindPageBudgetIndicator(CMainFrame& frame);

}  // namespace velmora::ui

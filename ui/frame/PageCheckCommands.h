// The page check in the editor. 表示 → ページの点検 (F7) shows or hides its panel, docked under the
// editor and the preview (kept shown or hidden in the profile); the status bar shows the page's
// budget after the caret's place. Both follow the page as the preview shows it, for the handset
// chosen in the profile (SH505i when none is): they are worked out after a refresh of the preview,
// never as keys are typed, and the check itself only while its panel is open.
#pragma once

#include <functional>

class wxAuiManager;
class wxWindow;
class wxDocParentFrame;

namespace velmora::ui {

class LivePreview;
class PageBudgetIndicator;
class PageCheckPanel;
class PageEditor;

// Makes the panel in `docking` (hidden unless the profile says shown) and the budget's pane on
// the frame's status bar, and binds the command ID_VIEW_PAGE_CHECK on the frame. The check reads
// the page that `preview` shows; a finding puts the caret of `editor()` at its place. Called once
// the frame has its status bar; its document manager is a PageDocManager.
void ConnectPageCheck(wxDocParentFrame& frame, wxAuiManager& docking, LivePreview& preview,
                      std::function<PageEditor*()> editor);

// The frame's panel and budget pane; null before ConnectPageCheck.
PageCheckPanel* FindPageCheckPanel(wxWindow& frame);
PageBudgetIndicator* FindPageBudgetIndicator(wxWindow& frame);

}  // namespace velmora::ui

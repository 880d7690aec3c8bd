// The preview pane in the main window: the 表示 menu's command that lets the pages' own scripts
// run (kept in the profile), and where the links followed in the pane lead.
#pragma once

#include <string>

class CJspHtmlView;
class wxDocParentFrame;

namespace velmora::ui {

class LivePreview;
class PageDocManager;

// Gives the frame's `pane` the profile's script setting and a handler for the links followed in
// it, and binds the command ID_VIEW_PAGE_SCRIPTS on the frame (which shows the page again through
// `preview`). Called once the pane is made; the frame's document manager is a PageDocManager.
void ConnectPreviewPane(wxDocParentFrame& frame, CJspHtmlView& pane, LivePreview& preview);

// A link followed in the pane (its address as the pane resolved it): a page beside the edited
// one opens in the editor as a recent file does (the save prompt first), or, for the page
// itself, scrolls to the place it names; another file there (a picture) and any other address
// go to the user's web browser; a link to nothing there (or to a folder) only beeps.
// The preview file is `previewPath`, shown in `pane`; the edited page is the manager's.
void FollowPreviewLink(PageDocManager* manager, CJspHtmlView& pane, const std::string& previewPath,
                       const std::string& url);

}  // namespace velmora::ui

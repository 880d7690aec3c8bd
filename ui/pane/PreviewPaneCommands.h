// The preview pane in the main window: the 表示 menu's commands that let the pages' own scripts
// run and that refresh the preview when typing pauses (both kept in the profile), and where the
// links followed in the pane lead.
#pragma once

#include <string>

class wxDocParentFrame;

namespace velmora::ui {

class LivePreview;
class PageDocManager;
class PageHistory;
class PreviewArea;

// Gives the browser pane of `area` the profile's script setting and the edited page's folder,
// both its views a handler for the links followed in them (the pages they open go into
// `history`), and binds the commands ID_VIEW_PAGE_SCRIPTS (which shows the page again through
// `preview`) and ID_VIEW_REFRESH_ON_PAUSE on the frame. Called once the views are made; the
// frame's document manager is a PageDocManager.
void ConnectPreviewPane(wxDocParentFrame& frame, PreviewArea& area, LivePreview& preview, PageHistory& history);

// A link followed in the pane (its address as the pane resolved it): a page beside the edited
// one opens in the editor as a recent file does (the save prompt first), or, for the page
// itself, scrolls to the place it names; another file there (a picture) and any other address
// go to the user's web browser; a link to nothing there (or to a folder) only beeps.
// The preview file is `previewPath`, shown in `area`; the edited page is the manager's. A page
// opened goes into `history` (when there is one) with the caret line of the page it left.
void FollowPreviewLink(PageDocManager* manager, PreviewArea& area, const std::string& previewPath,
                       const std::string& url, PageHistory* history);

}  // namespace velmora::ui

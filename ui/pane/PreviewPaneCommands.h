// The preview pane in the main window: the 表示 menu's command that lets the pages' own scripts
// run (kept in the profile), and where the links followed in the pane lead.
#pragma once

#include <string>

class CMainFrame;

namespace velmora::ui {

// Gives the frame's pane the profile's script setting and the frame's link handler, and binds
// the command ID_VIEW_PAGE_SCRIPTS on the frame. Called once the pane is made.
void ConnectPreviewPane(CMainFrame& frame);

// A link followed in the pane (its address as the pane resolved it): a page beside the edited
// one opens in the editor as a recent file does (the save prompt first), or, for the page
// itself, scrolls to the place it names; another file there (a picture) and any other address
// go to the user's web browser; a link to nothing there (or to a folder) only beeps.
void FollowPreviewLink(CMainFrame& frame, const std::string& url);

}  // namespace velmora::ui

// The File menu's commands on whole sites: ID_FILE_CHECK_SITE (a folder asked for, its pages
// checked, the findings in a window of their own) and ID_FILE_EXPORT_SITE (the export's dialog,
// its progress with ｷｬﾝｾﾙ, then the offer to open the result in the web browser).
#pragma once

class CMainFrame;

namespace velmora::ui {

void BindSiteCommands(CMainFrame& frame);

}  // namespace velmora::ui

// The user's web browser: the program the desktop starts for http links.
#pragma once

#include <wx/string.h>

namespace velmora::ui {

// Opens `uri` (any address; a file: address for a page on this machine) in the desktop's handler
// of http and https links, the address given as its one argument, without a shell in between.
// Not the handler of the address's own file type: for an .html file that may be a text editor.
// False when the desktop names no browser or the browser could not be started.
bool OpenInWebBrowser(const wxString& uri);

}  // namespace velmora::ui

// Velmora's own window for the help page, for a desktop that has no web browser.
#pragma once

#include <wx/string.h>

class wxFrame;
class wxWindow;

namespace velmora::ui {

// Shows the page at `path` (a full path) in the help window of `owner`: made the first time,
// raised each time after that. It is a top-level window of its own; closing it closes only it,
// and it goes when `owner` goes.
wxFrame* ShowHelpWindow(wxWindow* owner, const wxString& path);

}  // namespace velmora::ui

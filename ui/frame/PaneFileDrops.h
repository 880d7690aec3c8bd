// Files dropped anywhere on the main window: the panes fill it, and each has a drop handler of
// its own (the editor takes dropped text, the browser would show a dropped file), so files
// dropped on them are handed to the frame as the frame's own drops are, as wxEVT_DROP_FILES.
#pragma once

#include <wx/arrstr.h>

class wxStyledTextCtrl;
class wxWindow;

namespace velmora::ui {

// The editor keeps taking dropped text (and its own text dragged within it); dropped files go
// to `frame`.
void ForwardFileDropsOnEditor(wxStyledTextCtrl* editor, wxWindow* frame);
// Every drop on `pane` or a window inside it that holds files goes to `frame`; nothing else is
// taken.
void ForwardFileDropsOnPane(wxWindow* pane, wxWindow* frame);

// Sends `files` to `frame` as one wxEVT_DROP_FILES, as a drop on the frame does.
void SendDroppedFiles(wxWindow* frame, const wxArrayString& files);

}  // namespace velmora::ui

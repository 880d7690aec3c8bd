// The editor's column at its first width (600 pixels, or what a narrower window leaves) until the
// user drags the split bar. A window manager sizes a new window in steps after it is shown, and
// the splitter would keep the width that the first, smaller step left it.
#pragma once

class wxSplitterWindow;

namespace velmora::ui {

// Splits `splitter` at `width` and keeps it there at every size until the user moves the bar.
void KeepEditorColumnUntilMoved(wxSplitterWindow* splitter, int width);

}  // namespace velmora::ui

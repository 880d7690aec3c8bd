// A top-level window made ready for its first show at its own size and place. Left to its first
// Show(), wx realizes the window 2 pixels wide while it waits for the window manager to tell the
// size of its frame: GTK then lays the window's contents out in those 2 pixels (a Gtk-CRITICAL
// for a menu bar or a check box that cannot fit), and the window manager may place the window
// before the position the program asked for reaches it. Realized beforehand, the window is shown
// in one step at the size and the place it was given.
#pragma once

class wxTopLevelWindow;

namespace velmora::ui {

// Call once the window is built and placed, before its first Show().
void PrepareFirstShow(wxTopLevelWindow& window);

}  // namespace velmora::ui

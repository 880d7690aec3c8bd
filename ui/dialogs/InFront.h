// Every window the program shows over its main window comes to the front with the keyboard: the
// dialogs and message boxes, whether the user asked for them or the program shows them on its own
// (the recovery offer at start, the notice that a save was cut short, the save prompt when the
// session ends, a message after a failed refresh), and the pictogram palette. A dialog made
// without a parent is made transient for the main window as it is shown; once such a window is on
// the screen, the window manager is asked to raise and focus it, after the main window if that
// is still on its way (the dialogs of the start can come before it). Hooks on GTK's show and map
// signals do this for every top-level window of the process, so no dialog asks for it itself and
// a new one is covered as soon as it exists.
#pragma once

namespace velmora::ui {

// Installs the hooks; once per process, before the first window is shown.
void BringOwnedWindowsToFront();

}  // namespace velmora::ui

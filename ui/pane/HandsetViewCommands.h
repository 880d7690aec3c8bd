// The handset view in the main window: 表示 → 端末表示 puts it on or off, 表示 → 端末 lists the
// handsets, one item a profile; both are kept in the profile's "Preview Setting" section.
#pragma once

class CMainFrame;

namespace velmora::handset {
struct HandsetProfile;
}

namespace velmora::ui {

// Fills the 端末 submenu, binds ID_VIEW_HANDSET and the handsets' commands on the frame, gives
// the view the chosen handset and the sizes of the page's pictures, and puts it on show when
// the profile says so. Called once the panes are made.
void ConnectHandsetView(CMainFrame& frame);

// The handset the profile names; the default one (SH505i) when it names none that is known.
const handset::HandsetProfile& ChosenHandset();

}  // namespace velmora::ui

// The handset view in the main window: 表示 → 端末表示 puts it on or off, 表示 → 端末 lists the
// handsets, one item a profile; both are kept in the profile's "Preview Setting" section.
#pragma once

#include <functional>

class wxDocParentFrame;

namespace velmora::handset {
struct HandsetProfile;
}

namespace velmora::ui {

class LivePreview;
class PageEditor;
class PreviewArea;

// Fills the 端末 submenu of the frame's menu bar, binds ID_VIEW_HANDSET and the handsets'
// commands on the frame, gives the handset view of `area` the chosen handset and the page's cut
// (measured from the page in `editor` as the page check measures it), and puts it on show when
// the profile says so. A change shows the page again through `preview`. Called once the views
// are made; the frame's document manager is a PageDocManager.
void ConnectHandsetView(wxDocParentFrame& frame, PreviewArea& area, LivePreview& preview,
                        std::function<PageEditor*()> editor);

// The handset the profile names; the default one (SH505i) when it names none that is known.
const handset::HandsetProfile& ChosenHandset();

}  // namespace velmora::ui

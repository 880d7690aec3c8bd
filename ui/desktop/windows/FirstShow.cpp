#include "ui/desktop/FirstShow.h"

namespace velmora::ui {

// Windows makes a window at the size and place it is created with: nothing waits for a frame's
// size before the first show.
void PrepareFirstShow(wxTopLevelWindow&) {}

}  // namespace velmora::ui

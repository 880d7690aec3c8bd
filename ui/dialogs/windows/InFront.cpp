#include "ui/dialogs/InFront.h"

namespace velmora::ui {

// Windows gives a dialog made without a parent the active window as its owner, and a window of
// the process that is in the foreground may bring its own windows to the front: nothing to hook.
void BringOwnedWindowsToFront() {}

}  // namespace velmora::ui

// The system's own dialogs that wx shows through a dialog object (message and font boxes, the
// print dialog): they run a loop of their own, which wx's EndModal does not reach.
#pragma once

class wxDialog;

namespace velmora::ui {

// Closes the system's dialog behind `dialog` as its cancel button would.
void CancelSystemDialog(wxDialog* dialog);

}  // namespace velmora::ui

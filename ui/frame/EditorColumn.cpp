/*
 * Puts the sash back to the given width at every resize until a drag sets a flag that both
 * handlers share.
 */
#include "ui/frame/EditorColumn.h"

#include <wx/splitter.h>

#include <memory>

namespace velmora::ui {

void KeepEditorColumnUntilMoved(wxSplitterWindow* splitter, int width) {
  // Held by the handlers, since they outlive this call.
  auto moved = std::make_shared<bool>(false);
  // Only the user's dragging sends this one.
  splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [moved](wxSplitterEvent& event) {
    *moved = true;
    event.Skip();
  });
  splitter->Bind(wxEVT_SIZE, [splitter, width, moved](wxSizeEvent& event) {
    if (!*moved) splitter->SetSashPosition(width, false);
    event.Skip();
  });
  splitter->SetSashPosition(width);
}

}  // namespace velmora::ui

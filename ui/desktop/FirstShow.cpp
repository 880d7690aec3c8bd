/*
 * Creates the window's GDK window ahead of time without showing it.
 */
#include "ui/desktop/FirstShow.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace velmora::ui {

void PrepareFirstShow(wxTopLevelWindow& window) { gtk_widget_realize(window.GetHandle()); }

}  // namespace velmora::ui

#include "ui/dialogs/SystemDialogs.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace velmora::ui {
namespace {

bool IsWxWindow(GtkWidget* widget) {
  for (wxWindow* window : wxTopLevelWindows)
    if (window->GetHandle() == widget) return true;
  return false;
}

}  // namespace

// Message and font boxes run GTK's own loop (gtk_dialog_run). The print dialog is GTK's own
// altogether, made and run by GTK's print operation: no wx window has it, so every modal GTK
// dialog on show that is not a wx window is told too.
void CancelSystemDialog(wxDialog* dialog) {
  if (GtkWidget* widget = dialog->GetHandle(); widget && GTK_IS_DIALOG(widget)) {
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    return;
  }
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    if (GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget) && gtk_window_get_modal(GTK_WINDOW(widget)) &&
        !IsWxWindow(widget))
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
  }
  g_list_free(windows);
}

}  // namespace velmora::ui

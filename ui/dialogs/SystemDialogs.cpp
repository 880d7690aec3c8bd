#include "ui/dialogs/SystemDialogs.h"

#include <wx/dialog.h>

#include <gtk/gtk.h>

namespace velmora::ui {

// Message and font boxes run GTK's own loop (gtk_dialog_run).
void CancelSystemDialog(wxDialog* dialog) {
  if (GtkWidget* widget = dialog->GetHandle(); widget && GTK_IS_DIALOG(widget))
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
}

}  // namespace velmora::ui

#include "ui/dialogs/OpenDialogs.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace velmora::ui {

int OpenDialogs::Enter(wxDialog* dialog) {
  m_dialogs.push_back(dialog);
  return wxID_NONE;
}

void OpenDialogs::Exit(wxDialog* dialog) {
  const auto it = std::find(m_dialogs.rbegin(), m_dialogs.rend(), dialog);
  if (it != m_dialogs.rend()) m_dialogs.erase(std::next(it).base());
}

namespace {

bool IsWxWindow(GtkWidget* widget) {
  for (wxWindow* window : wxTopLevelWindows)
    if (window->GetHandle() == widget) return true;
  return false;
}

// The print dialog is GTK's own, made and run by GTK's print operation: no wx window has it.
// Every modal GTK dialog on show that is not a wx window is such a dialog.
void CancelGtkOwnDialogs() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    if (GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget) && gtk_window_get_modal(GTK_WINDOW(widget)) &&
        !IsWxWindow(widget))
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
  }
  g_list_free(windows);
}

}  // namespace

void OpenDialogs::CancelAll() {
  bool unreached = false;
  for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it) {
    wxDialog* dialog = *it;
    if (dialog->IsModal()) {
      dialog->EndModal(wxID_CANCEL);
    } else if (GtkWidget* widget = dialog->GetHandle(); widget && GTK_IS_DIALOG(widget)) {
      // Message and font boxes run GTK's own loop (gtk_dialog_run), which wx's EndModal does
      // not reach.
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    } else {
      unreached = true;
    }
  }
  if (unreached) CancelGtkOwnDialogs();
}

}  // namespace velmora::ui

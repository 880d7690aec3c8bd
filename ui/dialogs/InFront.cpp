/*
 * Two emission hooks watch every GTK widget and pick out the top-level windows. The one on "show"
 * gives a parentless dialog the main window as its transient parent; the one on "map-event" then
 * uses that parent to decide whether to present the window now or after the parent is mapped.
 */
#include "ui/dialogs/InFront.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/window.h>

namespace velmora::ui {
namespace {

GtkWindow* MainWindow() {
  wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  return top && top->GetHandle() ? GTK_WINDOW(top->GetHandle()) : nullptr;
}

// The hooks fire for buttons, menus and other widgets too; null for these and for popup windows
// makes the callers pass them by.
GtkWindow* TopLevel(const GValue* instance) {
  GObject* object = G_VALUE_HOLDS_OBJECT(instance) ? G_OBJECT(g_value_get_object(instance)) : nullptr;
  if (!object || !GTK_IS_WINDOW(object)) return nullptr;
  GtkWindow* window = GTK_WINDOW(object);
  return gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL ? window : nullptr;
}

bool IsOnScreen(GtkWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  return gdk && gtk_widget_get_mapped(GTK_WIDGET(window)) && !(gdk_window_get_state(gdk) & GDK_WINDOW_STATE_WITHDRAWN);
}

// Raises and focuses `window` through the window manager. The request carries the X server's
// time now, later than any input the user gave, so that no window manager takes it for a window
// stealing the focus.
void Present(GtkWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  if (!gdk || !IsOnScreen(window)) return;
  // Stays as it is on a display other than X11, where no server time can be asked for.
  guint32 now = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
  if (GDK_IS_X11_WINDOW(gdk)) now = gdk_x11_get_server_time(gdk);
#endif
  gtk_window_present_with_time(window, now);
}

gboolean PresentAfterParent(GtkWidget* parent, GdkEvent*, gpointer window) {
  // Disconnected first, so that the window is presented once and not again each time the parent is
  // mapped later.
  g_signal_handlers_disconnect_by_func(parent, reinterpret_cast<gpointer>(PresentAfterParent), window);
  Present(GTK_WINDOW(window));
  return FALSE;
}

gboolean OnShow(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GtkWindow* window = TopLevel(&values[0]);
  GtkWindow* main = MainWindow();
  // A dialog with a parent of its own keeps it. While the main window is not visible the dialog
  // gets none, and OnMapped then leaves it alone.
  if (window && main && window != main && !gtk_window_get_transient_for(window) &&
      gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_DIALOG && gtk_widget_get_visible(GTK_WIDGET(main)))
    gtk_window_set_transient_for(window, main);
  // TRUE keeps an emission hook installed; FALSE would remove it after its first call.
  return TRUE;
}

gboolean OnMapped(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GtkWindow* window = TopLevel(&values[0]);
  GtkWindow* parent = window ? gtk_window_get_transient_for(window) : nullptr;
  if (!parent) return TRUE;
  if (IsOnScreen(parent)) {
    Present(window);
  } else {
    // Tied to the life of `window`: if the dialog is destroyed before its parent appears, the
    // handler goes with it and no dangling pointer is presented.
    g_signal_connect_object(parent, "map-event", G_CALLBACK(PresentAfterParent), window, G_CONNECT_AFTER);
  }
  return TRUE;
}

}  // namespace

void BringOwnedWindowsToFront() {
  // The signals exist only once the widget class is initialized; before that g_signal_lookup would
  // return 0 and no hook could be added.
  g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, OnShow, nullptr, nullptr);
  g_signal_add_emission_hook(g_signal_lookup("map-event", GTK_TYPE_WIDGET), 0, OnMapped, nullptr, nullptr);
}

}  // namespace velmora::ui

#include "ui/document/ClipboardWatch.h"

#include <gtk/gtk.h>

namespace velmora::ui {

// The X server tells GTK of each new owner of the clipboard.
struct ClipboardWatch::Listener {
  std::function<void()> changed;
};

ClipboardWatch::ClipboardWatch(std::function<void()> changed) : m_listener(new Listener{std::move(changed)}) {
  g_signal_connect(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "owner-change",
                   G_CALLBACK(+[](GtkClipboard*, GdkEvent*, gpointer listener) {
                     static_cast<Listener*>(listener)->changed();
                   }),
                   m_listener.get());
}

ClipboardWatch::~ClipboardWatch() {
  g_signal_handlers_disconnect_by_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), m_listener.get());
}

}  // namespace velmora::ui

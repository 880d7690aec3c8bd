#include "ui/frame/CaretBlinkSetting.h"

#include <gtk/gtk.h>

namespace velmora::ui {
namespace {

// GTK's own defaults, for a desktop that publishes none.
constexpr int kDefaultTimeoutSeconds = 10;

}  // namespace

CaretBlinkSetting SystemCaretBlinkSetting() {
  gboolean blink = TRUE;
  gint timeoutSeconds = kDefaultTimeoutSeconds;
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_get(settings, "gtk-cursor-blink", &blink, "gtk-cursor-blink-timeout", &timeoutSeconds, nullptr);
  return {blink != FALSE, (timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds) * 1000};
}

}  // namespace velmora::ui

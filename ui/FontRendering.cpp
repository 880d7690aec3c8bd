#include "ui/FontRendering.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/ExecutablePath.h"

namespace velmora::ui {

void UseProgramFontConfiguration() {
  const std::string configuration = GetModuleDirectory() + "fonts.conf";
  // Without the file fontconfig would find no configuration at all, and so no fonts: then the
  // system's configuration alone, as before.
  if (access(configuration.c_str(), R_OK) == 0) setenv("FONTCONFIG_FILE", configuration.c_str(), 1);
}

void UseHintStyleThatKeepsUnderscores() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return;
  gchar* style = nullptr;
  g_object_get(settings, "gtk-xft-hintstyle", &style, nullptr);
  const std::string current = style ? style : "";
  g_free(style);
  if (current != "hintslight" && current != "hintnone")
    g_object_set(settings, "gtk-xft-hintstyle", "hintslight", nullptr);
}

}  // namespace velmora::ui

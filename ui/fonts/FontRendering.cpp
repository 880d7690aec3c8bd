#include "ui/fonts/FontRendering.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/ExecutablePath.h"

namespace velmora::ui {
namespace {

constexpr char kConfigurationVariable[] = "FONTCONFIG_FILE";

// What FONTCONFIG_FILE was before the program pointed it at its own configuration.
struct UserConfiguration {
  bool replaced = false;
  std::optional<std::string> file;
};
UserConfiguration g_userConfiguration;

}  // namespace

void UseProgramFontConfiguration() {
  const std::string configuration = GetModuleDirectory() + "fonts.conf";
  // Without the file fontconfig would find no configuration at all, and so no fonts: then the
  // system's configuration alone, as before.
  if (access(configuration.c_str(), R_OK) != 0) return;
  if (!g_userConfiguration.replaced) {
    g_userConfiguration.replaced = true;
    if (const char* file = std::getenv(kConfigurationVariable)) g_userConfiguration.file = file;
  }
  setenv(kConfigurationVariable, configuration.c_str(), 1);
}

void RestoreUserFontConfiguration(GAppLaunchContext* context) {
  if (!context || !g_userConfiguration.replaced) return;
  if (g_userConfiguration.file) {
    g_app_launch_context_setenv(context, kConfigurationVariable, g_userConfiguration.file->c_str());
  } else {
    g_app_launch_context_unsetenv(context, kConfigurationVariable);
  }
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

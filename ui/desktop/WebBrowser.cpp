#include "ui/desktop/WebBrowser.h"

#include <gdk/gdk.h>
#include <gio/gio.h>

#include <string_view>

#include "ui/fonts/FontRendering.h"
#include "ui/pane/JspHtmlView.h"

namespace velmora::ui {

bool OpenInWebBrowser(const wxString& uri) {
  const wxScopedCharBuffer utf8 = uri.utf8_str();
  // A browser registers itself for both schemes; an https address asks for its own first.
  const bool secure = std::string_view(utf8.data(), utf8.length()).starts_with("https:");
  GAppInfo* browser = g_app_info_get_default_for_uri_scheme(secure ? "https" : "http");
  if (!browser) browser = g_app_info_get_default_for_uri_scheme(secure ? "http" : "https");
  if (!browser) return false;

  // GIO builds the browser's argument list from its desktop entry and starts it directly.
  GList uris{const_cast<char*>(utf8.data()), nullptr, nullptr};
  GdkDisplay* display = gdk_display_get_default();
  GAppLaunchContext* context =
      display ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display)) : g_app_launch_context_new();
  // The browser is the user's program, not ours: it does not see the program's own fonts, nor
  // the settings the program gives WebKit.
  RestoreUserFontConfiguration(context);
  CJspHtmlView::RestoreUserEnvironment(context);
  GError* error = nullptr;
  const bool launched = g_app_info_launch_uris(browser, &uris, context, &error);
  if (error) g_error_free(error);
  if (context) g_object_unref(context);
  g_object_unref(browser);
  return launched;
}

}  // namespace velmora::ui

/*
 * Builds a short style sheet, a font face and a font list for the root element, and adds it to the
 * view's content manager, which applies it in every frame.
 */
#include "ui/pane/PanePictogramFont.h"

#include <webkit2/webkit2.h>

#include <string>

#include "platform/ExecutablePath.h"
#include "preview/PictogramFont.h"

namespace velmora::ui {
namespace {

// The user-defined area of code page 932 as the codec and WebKit's Shift_JIS decoder give it.
constexpr char kPictogramRange[] = "U+E000-E757";

std::string PictogramStyleSheet() {
  // The address is null when the path can't be converted (a relative one, for instance); the sheet
  // then names the installed font alone. The conversion also escapes double quotes, which would
  // otherwise end the url("...") string early.
  gchar* url = g_filename_to_uri((GetModuleDirectory() + velmora::pictogram::kFontFile).c_str(), nullptr, nullptr);
  std::string sheet = std::string("@font-face { font-family: \"velmora-pictograms\"; src: local(\"") +
                      velmora::pictogram::kFontFamily + "\")" + (url ? std::string(", url(\"") + url + "\")" : "") +
                      "; unicode-range: " + kPictogramRange + "; }\n"
                      "html { font-family: \"velmora-pictograms\", -webkit-standard; }\n";
  g_free(url);
  return sheet;
}

}  // namespace

void OfferPictogramFont(WebKitWebView* view) {
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  if (!content) return;
  const std::string sheet = PictogramStyleSheet();
  WebKitUserStyleSheet* style = webkit_user_style_sheet_new(
      sheet.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(content, style);
  // The content manager holds its own reference; this gives up only the one made here.
  webkit_user_style_sheet_unref(style);
}

}  // namespace velmora::ui

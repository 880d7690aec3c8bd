// The preview pane's extension of its web process (web-process/ beside the executable, loaded by
// WebKit into every web process of the pane's context): each request a page there makes for a
// file of this machine goes, is refused or is answered from the page's folder as
// DecidePreviewRequest says, under the rules the pane sent last. Requests of other kinds go as
// they are; the pane's own policy decides over navigations and frames.
#include <webkit2/webkit-web-extension.h>

#include "platform/PreviewRequests.h"
#include "ui/pane/PaneFileRulesMessage.h"

namespace {

velmora::PreviewFileRules g_rules;

gboolean DecideRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  if (!uri) return TRUE;
  const velmora::PreviewRequest decision = velmora::DecidePreviewRequest(uri, g_rules);
  switch (decision.kind) {
    case velmora::PreviewRequest::Kind::Unchanged:
      return FALSE;
    case velmora::PreviewRequest::Kind::Redirected:
      webkit_uri_request_set_uri(request, decision.url.c_str());
      return FALSE;
    case velmora::PreviewRequest::Kind::Refused:
      break;
  }
  return TRUE;  // the request does not leave
}

gboolean TakeRules(WebKitWebExtension*, WebKitUserMessage* message, gpointer) {
  if (g_strcmp0(webkit_user_message_get_name(message), velmora::ui::kPaneFileRulesMessage) != 0) return FALSE;
  g_rules = velmora::ui::PaneFileRulesFromVariant(webkit_user_message_get_parameters(message));
  return TRUE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                                const GVariant* data) {
  g_rules = velmora::ui::PaneFileRulesFromVariant(const_cast<GVariant*>(data));
  g_signal_connect(extension, "user-message-received", G_CALLBACK(TakeRules), nullptr);
  g_signal_connect(extension, "page-created", G_CALLBACK(+[](WebKitWebExtension*, WebKitWebPage* page, gpointer) {
                     g_signal_connect(page, "send-request", G_CALLBACK(DecideRequest), nullptr);
                   }),
                   nullptr);
}

// Scripts run in the preview pane's WebKit views for the tests, waiting for their answer.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/window.h>

#include <webkit2/webkit2.h>

#include <string>

namespace velmora::test {

inline WebKitWebView* WebViewOf(wxWindow* view) { return WEBKIT_WEB_VIEW(view->GetHandle()); }

// The script's value as text; a script that fails or does not answer within ten seconds fails
// the test.
inline wxString Eval(wxWindow* view, const wxString& script) {
  struct Answer {
    bool done = false;
    bool ok = false;
    wxString text;
  } answer;
  const wxScopedCharBuffer utf8 = script.utf8_str();
  webkit_web_view_evaluate_javascript(
      WebViewOf(view), utf8.data(), static_cast<gssize>(utf8.length()), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* answer = static_cast<Answer*>(data);
        GError* error = nullptr;
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error)) {
          gchar* text = jsc_value_to_string(value);
          answer->text = wxString::FromUTF8(text);
          answer->ok = true;
          g_free(text);
          g_object_unref(value);
        }
        if (error) g_error_free(error);
        answer->done = true;
      },
      &answer);
  const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!answer.done && g_get_monotonic_time() < deadline)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  EXPECT_TRUE(answer.done && answer.ok) << script;
  return answer.text;
}

inline std::string TitleOf(wxWindow* view) {
  const char* title = webkit_web_view_get_title(WebViewOf(view));
  return title ? title : "";
}

}  // namespace velmora::test

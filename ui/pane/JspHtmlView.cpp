#include "ui/pane/JspHtmlView.h"

#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/nativewin.h>
#include <wx/tokenzr.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "text/FileUrl.h"
#include "ui/pane/PaneFileRequests.h"
#include "ui/pane/PanePictogramFont.h"

namespace {

// A load that has not finished by then is given up (the web process may hang or crash).
constexpr int kLoadTimeoutMs = 10000;
// A script that has not answered by then is not waited for any longer.
constexpr int kScriptTimeoutMs = 2000;
// Scrolling is tried again until it holds twice in a row, or gives up after this many tries.
constexpr int kRestoreRetryMs = 30;
constexpr int kMaxRestoreAttempts = 40;
constexpr int kMatchesNeeded = 2;

// WebKit measures each web process's memory (it reads /proc/self/smaps, some tens of
// milliseconds) every 30 seconds by default, to release caches under memory pressure: the
// largest part of what an idle pane would cost. A preview holds one page of at most a megabyte.
constexpr double kMemoryCheckIntervalSeconds = 600;

// WebKit's watch on the system's memory, off unless the environment says otherwise; whether the
// program turned it off itself.
constexpr char kMemoryMonitorVariable[] = "WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR";
bool g_memoryMonitorTurnedOff = false;

// The context of every preview view: website data only in memory (nothing of the previews is
// kept on disk), the rare memory checks above, the pages' requests for this machine's files
// held to the pane's rules. Made once, kept for the life of the program. Its cache model stays
// WebKit's default: the document viewer's model, though meant to cache less, leaves the web and
// network processes holding more of a large page (measured with tools/measure-memory.sh); the
// views' page cache is off instead (below).
WebKitWebContext* PreviewContext() {
  static WebKitWebContext* const context = [] {
    WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_poll_interval(memory, kMemoryCheckIntervalSeconds);
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
    auto* made = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                                 "memory-pressure-settings", memory, nullptr));
    g_object_unref(data);
    webkit_memory_pressure_settings_free(memory);
    velmora::ui::HoldPaneFileRequests(made);
    return made;
  }();
  return context;
}

// The pane's own scripts run in a script world of their own: they see the page's document but
// none of its scripts' names, and they run whether or not the page's scripts may.
constexpr char kScriptWorld[] = "velmora-pane";

// A followed link's ping (<a ping>) would post the preview file's address to the ping's site
// ("Ping-From"), even though the pane refuses the link itself: the attribute goes from the
// link as it is clicked, before the click's default action sends the ping.
constexpr char kNoPingsScript[] =
    "addEventListener('click', function (event) {"
    " for (var node = event.target; node; node = node.parentNode)"
    "  if (node.nodeType === 1 && node.hasAttribute('ping')) node.removeAttribute('ping');"
    "}, true);";

const char kReadScrollScript[] = "[window.scrollX, window.scrollY].join(',')";

wxString RestoreScrollScript(long x, long y) {
  return wxString::Format(
      "(function () {"
      " window.scrollTo(%ld, %ld);"
      " var e = document.scrollingElement || document.documentElement;"
      " return [window.scrollX, window.scrollY,"
      "  Math.max(0, e.scrollWidth - window.innerWidth),"
      "  Math.max(0, e.scrollHeight - window.innerHeight)].join(',');"
      "})()",
      x, y);
}

// The numbers of a comma-separated script result; empty when it is not one.
std::vector<long> ParseNumbers(const wxString& text, std::size_t count) {
  std::vector<long> numbers;
  wxStringTokenizer tokens(text, ",");
  while (tokens.HasMoreTokens()) {
    double value = 0;
    if (!tokens.GetNextToken().ToCDouble(&value)) return {};
    numbers.push_back(std::lround(value));
  }
  if (numbers.size() != count) return {};
  return numbers;
}

// An address without its fragment ("#name").
std::string_view WithoutFragment(std::string_view url) { return url.substr(0, url.find('#')); }

// What a view out of sight shows between two pages.
constexpr char kEmptyPage[] = "about:blank";

// The tag of scripts whose answer nobody waits for; no load's tag comes near it.
constexpr std::uintptr_t kUnansweredTag = UINTPTR_MAX;

// What a script's answer needs to find its way back. The pane may be gone by the time it comes;
// the answer then carries the cancellation and the pane is not touched.
struct ScriptRequest {
  CJspHtmlView* pane;
  std::uintptr_t tag;
};

// Files dropped on a view that replaced a failed one go where the pane's own drops go.
class ForwardedFileDrops : public wxFileDropTarget {
 public:
  explicit ForwardedFileDrops(wxFileDropTarget* paneTarget) : m_paneTarget(paneTarget) {}
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override {
    return m_paneTarget->OnDropFiles(x, y, files);
  }

 private:
  wxFileDropTarget* m_paneTarget;  // owned by the pane
};

// The context menu keeps what reads the page (copy, select all); what would load something else
// into the pane or elsewhere (back, reload, open or download a link or a picture) goes.
gboolean KeepReadingItemsOnly(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
  static constexpr WebKitContextMenuAction kKept[] = {
      WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD,
      WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD, WEBKIT_CONTEXT_MENU_ACTION_COPY,
      WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION,
  };
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  for (GList* item = items; item; item = item->next) {
    auto* menuItem = static_cast<WebKitContextMenuItem*>(item->data);
    const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(menuItem);
    if (webkit_context_menu_item_is_separator(menuItem)) continue;
    if (std::find(std::begin(kKept), std::end(kKept), action) == std::end(kKept))
      webkit_context_menu_remove(menu, menuItem);
  }
  g_list_free(items);
  return webkit_context_menu_get_n_items(menu) == 0;  // nothing left: no menu
}

}  // namespace

CJspHtmlView::CJspHtmlView(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id), m_scripts(g_cancellable_new()), m_loadTimeout(this), m_restoreRetry(this) {
  SetBackgroundColour(*wxWHITE);
  m_views[0] = CreateBrowserView(nullptr);
  m_windows[0] = new wxNativeWindow(this, wxID_ANY, GTK_WIDGET(m_views[0]));
  m_views[1] = CreateBrowserView(m_views[0]);
  m_windows[1] = new wxNativeWindow(this, wxID_ANY, GTK_WIDGET(m_views[1]));

  Bind(wxEVT_TIMER, &CJspHtmlView::OnLoadTimeout, this, m_loadTimeout.GetId());
  Bind(wxEVT_TIMER, &CJspHtmlView::OnRestoreRetry, this, m_restoreRetry.GetId());
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayoutViews(); });
  LayoutViews();
}

void CJspHtmlView::PrepareProcessEnvironment() {
  if (std::getenv(kMemoryMonitorVariable)) return;
  setenv(kMemoryMonitorVariable, "1", 1);
  g_memoryMonitorTurnedOff = true;
}

void CJspHtmlView::RestoreUserEnvironment(GAppLaunchContext* context) {
  if (context && g_memoryMonitorTurnedOff) g_app_launch_context_unsetenv(context, kMemoryMonitorVariable);
}

CJspHtmlView::~CJspHtmlView() {
  // The views go with their windows, after this; nothing of theirs reaches the pane any more.
  for (WebKitWebView* view : m_views) g_signal_handlers_disconnect_by_data(view, this);
  g_cancellable_cancel(m_scripts);
  g_object_unref(m_scripts);
}

// The first view is made with the pane's settings; every later one is related to the view on
// show, so that it shares its web process and its settings.
WebKitWebView* CJspHtmlView::CreateBrowserView(WebKitWebView* related) {
  WebKitWebView* view =
      WEBKIT_WEB_VIEW(related ? webkit_web_view_new_with_related_view(related) : webkit_web_view_new_with_context(PreviewContext()));
  if (!related) {
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_default_charset(settings, "Shift_JIS");
    // A preview page is flat text and pictures: WebKit's accelerated compositing buys it nothing,
    // and on a display without a GPU (Mesa's software renderer) it costs the web process over a
    // hundred megabytes, grows with every refresh and shows a white frame at each page change.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Each view loads page after page and never goes back: a page it leaves need not be kept.
    webkit_settings_set_enable_page_cache(settings, FALSE);
    // The pane's own scripts need the script engine; the page's scripts are removed from it as
    // it is parsed (elements, event attributes, javascript: addresses) unless asked for.
    webkit_settings_set_enable_javascript(settings, TRUE);
    webkit_settings_set_enable_javascript_markup(settings, FALSE);
    // Related views share the first view's user content.
    WebKitUserScript* noPings = webkit_user_script_new_for_world(
        kNoPingsScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kScriptWorld,
        nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), noPings);
    webkit_user_script_unref(noPings);
    velmora::ui::OfferPictogramFont(view);
  }
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent event, gpointer pane) {
                     if (event == WEBKIT_LOAD_FINISHED) static_cast<CJspHtmlView*>(pane)->OnLoadFinished(v);
                   }),
                   this);
  g_signal_connect(view, "load-failed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent, gchar*, GError*, gpointer pane) {
                     static_cast<CJspHtmlView*>(pane)->OnLoadFailed(v);
                     return FALSE;
                   }),
                   this);
  g_signal_connect(view, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView* v, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer pane) -> gboolean {
                     return static_cast<CJspHtmlView*>(pane)->DecidePolicy(v, decision, type);
                   }),
                   this);
  g_signal_connect(view, "context-menu", G_CALLBACK(KeepReadingItemsOnly), nullptr);
  // The web process ended (it crashed or was killed): the page on show is gone with it, so it
  // is loaded again; WebKit starts a new process for it.
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(+[](WebKitWebView* v, WebKitWebProcessTerminationReason, gpointer data) {
                     auto* pane = static_cast<CJspHtmlView*>(data);
                     if (v != pane->m_views[pane->m_front] || pane->m_shownUrl.empty()) return;
                     pane->CallAfter([pane] {
                       if (pane->m_pendingUrl) return;
                       if (pane->m_state == State::Idle) {
                         pane->StartLoad(pane->m_shownUrl);
                       } else if (pane->m_state == State::Clearing) {
                         pane->m_pendingUrl = pane->m_shownUrl;
                       }
                     });
                   }),
                   this);
  gtk_widget_show(GTK_WIDGET(view));
  return view;
}

// The view on show fills the pane; the other one lies just beyond its right edge, at the same
// size, so that it lays its page out exactly as it will be seen, but out of sight.
void CJspHtmlView::LayoutViews() {
  const wxSize size = GetClientSize();
  m_windows[m_front]->SetSize(0, 0, size.x, size.y);
  m_windows[Back()]->SetSize(size.x, 0, size.x, size.y);
  m_windows[m_front]->SetCanFocus(true);
  m_windows[Back()]->SetCanFocus(false);
}

void CJspHtmlView::SetFocus() { m_windows[m_front]->SetFocus(); }

void CJspHtmlView::EnablePageScripts(bool enable) {
  webkit_settings_set_enable_javascript_markup(webkit_web_view_get_settings(m_views[m_front]), enable);
}

bool CJspHtmlView::ArePageScriptsEnabled() const {
  return webkit_settings_get_enable_javascript_markup(webkit_web_view_get_settings(m_views[m_front]));
}

void CJspHtmlView::ScrollToFragment(const std::string& fragment) {
  if (fragment.empty()) return;
  // A move within the page, as a link to the fragment makes it.
  wxString script = "location.hash = '#";
  for (unsigned char c : fragment) {
    if (c < 0x20 || c >= 0x7f || c == '\\' || c == '\'') {
      script += wxString::Format("\\x%02x", c);
    } else {
      script += static_cast<char>(c);
    }
  }
  RunScript(m_views[m_front], script + "'", false);
}

void CJspHtmlView::Navigate2(const wxString& path) {
  const wxString url = wxFileSystem::FileNameToURL(wxFileName(path));
  if (m_state != State::Idle) {
    m_pendingUrl = url;
    return;
  }
  StartLoad(url);
}

void CJspHtmlView::StartLoad(const wxString& url) {
  velmora::ui::ApplyPaneFileRules(PreviewContext(), {velmora::FileUrlPath(url.utf8_string()).value_or(""),
                                                     m_pageFolder ? m_pageFolder() : std::string(),
                                                     velmora::ui::ProgramFoldersForPages()});
  ++m_scriptTag;
  m_state = State::Loading;
  m_loadingUrl = url;
  m_loadAnswered = false;
  m_loadFailed = false;
  webkit_web_view_load_uri(m_views[Back()], url.utf8_str());
  m_loadTimeout.StartOnce(kLoadTimeoutMs);
}

// Only what the pane asked for goes into its views. A link the user follows out of the page is
// refused and goes to the link handler; one to a place within the page on show is followed.
// Forms, reloads, history and pages that move themselves elsewhere are refused. Frames load
// unless they come from this machine's files.
bool CJspHtmlView::DecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, int type) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      switch (webkit_navigation_action_get_navigation_type(action)) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: {
          const char* shown = webkit_web_view_get_uri(view);
          const bool withinPage = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && view == m_views[m_front] &&
                                  shown && url.find('#') != std::string::npos &&
                                  WithoutFragment(url) == WithoutFragment(shown);
          if (withinPage) {
            webkit_policy_decision_use(decision);
            return true;
          }
          webkit_policy_decision_ignore(decision);
          // Outside WebKit's signal: the handler may ask the user first.
          if (m_linkHandler) CallAfter([this, url] { if (m_linkHandler) m_linkHandler(url); });
          return true;
        }
        case WEBKIT_NAVIGATION_TYPE_OTHER:
          // The pane's own loads, frames, a page moving itself elsewhere: decided by what comes.
          if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return false;
          break;
        default:
          break;
      }
      webkit_policy_decision_ignore(decision);
      return true;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      const std::string url = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
      bool allowed = false;
      if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
        // The page the back view was asked to load, and nothing after it; or the empty page that
        // clears it.
        allowed = view == m_views[Back()] && m_state == State::Loading && !m_loadAnswered;
        if (allowed) m_loadAnswered = true;
        allowed = allowed || (view == m_views[Back()] && m_state == State::Clearing && url == kEmptyPage);
      } else {
        allowed = url.rfind("file:", 0) != 0;
      }
      if (allowed) return false;
      webkit_policy_decision_ignore(decision);
      return true;
    }
    default:
      return false;
  }
}

void CJspHtmlView::OnLoadFailed(WebKitWebView* view) {
  if (view == m_views[Back()] && m_state == State::Loading) m_loadFailed = true;
}

void CJspHtmlView::OnLoadFinished(WebKitWebView* view) {
  if (view != m_views[Back()]) return;
  if (m_state == State::Clearing) {
    m_loadTimeout.Stop();
    m_state = State::Idle;
    ContinueWithPending();
    return;
  }
  if (m_state != State::Loading) return;
  // A failed load keeps the old rendering.
  if (m_loadFailed) {
    CallAfter([this, tag = m_scriptTag] {
      if (tag == m_scriptTag && m_state == State::Loading) AbandonLoad();
    });
    return;
  }
  // Read the position as late as possible, so scrolling done while the page loaded counts.
  m_state = State::ReadingScroll;
  m_loadTimeout.StartOnce(kScriptTimeoutMs);
  RunScript(m_views[m_front], kReadScrollScript);
}

// wx's own asynchronous scripts cannot be cancelled and answer into a view that may have been
// destroyed meanwhile, so scripts go to WebKit directly, under the pane's cancellable.
void CJspHtmlView::RunScript(WebKitWebView* view, const wxString& script, bool answered) {
  const wxScopedCharBuffer utf8 = script.utf8_str();
  webkit_web_view_evaluate_javascript(
      view, utf8.data(), static_cast<gssize>(utf8.length()), kScriptWorld, nullptr, m_scripts,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<ScriptRequest> request(static_cast<ScriptRequest*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        wxString text;
        if (value) {
          gchar* string = jsc_value_to_string(value);
          text = wxString::FromUTF8(string);
          g_free(string);
          g_object_unref(value);
        }
        if (error) g_error_free(error);
        if (!cancelled) request->pane->OnScriptAnswer(source, request->tag, value != nullptr, text);
      },
      new ScriptRequest{this, answered ? m_scriptTag : kUnansweredTag});
}

void CJspHtmlView::OnScriptAnswer(const void* view, std::uintptr_t tag, bool ok, const wxString& text) {
  if (tag != m_scriptTag) return;
  if (m_state == State::ReadingScroll && view == m_views[m_front]) {
    const std::vector<long> position = ok ? ParseNumbers(text, 2) : std::vector<long>{};
    m_scrollX = position.empty() ? 0 : position[0];
    m_scrollY = position.empty() ? 0 : position[1];
    m_state = State::RestoringScroll;
    m_restoreAttempts = 0;
    m_restoreMatches = 0;
    TryRestoreScroll();
  } else if (m_state == State::RestoringScroll && view == m_views[Back()]) {
    const std::vector<long> reached = ok ? ParseNumbers(text, 4) : std::vector<long>{};
    if (reached.empty()) {
      ShowLoadedView();
      return;
    }
    // A page shorter than the old position ends at its bottom.
    const bool holds = std::abs(reached[0] - std::min(m_scrollX, reached[2])) <= 1 &&
                       std::abs(reached[1] - std::min(m_scrollY, reached[3])) <= 1;
    m_restoreMatches = holds ? m_restoreMatches + 1 : 0;
    // At the top a new page stays where it is: one answer is enough.
    const int needed = m_scrollX == 0 && m_scrollY == 0 ? 1 : kMatchesNeeded;
    if (m_restoreMatches >= needed || ++m_restoreAttempts >= kMaxRestoreAttempts) {
      ShowLoadedView();
    } else {
      m_restoreRetry.StartOnce(kRestoreRetryMs);
    }
  }
}

void CJspHtmlView::OnRestoreRetry(wxTimerEvent&) {
  if (m_state == State::RestoringScroll) TryRestoreScroll();
}

void CJspHtmlView::TryRestoreScroll() {
  m_loadTimeout.StartOnce(kScriptTimeoutMs);
  RunScript(m_views[Back()], RestoreScrollScript(m_scrollX, m_scrollY));
}

void CJspHtmlView::OnLoadTimeout(wxTimerEvent&) {
  switch (m_state) {
    case State::Loading:
    case State::Clearing:
      AbandonLoad();
      break;
    case State::ReadingScroll:
    case State::RestoringScroll:
      // The page is there; only its position could not be brought back.
      ShowLoadedView();
      break;
    case State::Idle:
      break;
  }
}

void CJspHtmlView::ShowLoadedView() {
  m_loadTimeout.Stop();
  m_restoreRetry.Stop();
  ++m_scriptTag;
  wxWindow* focus = FindFocus();
  wxWindow* shown = m_windows[m_front];
  const bool hadFocus = focus && (focus == shown || shown->IsDescendant(focus));
  m_front = Back();
  LayoutViews();
  if (hadFocus) m_windows[m_front]->SetFocus();
  const char* uri = webkit_web_view_get_uri(m_views[m_front]);
  m_shownUrl = wxString::FromUTF8(uri ? uri : "");
  ClearBackView();

  wxWebViewEvent event(wxEVT_WEBVIEW_LOADED, GetId(), m_shownUrl, wxString());
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

// The view that went out of sight will load the next page; until then it holds an empty one, so
// that the page it showed leaves the web process's memory now and its teardown (long for a large
// page) does not delay the next load.
void CJspHtmlView::ClearBackView() {
  m_state = State::Clearing;
  m_loadTimeout.StartOnce(kLoadTimeoutMs);
  webkit_web_view_load_uri(m_views[Back()], kEmptyPage);
}

void CJspHtmlView::AbandonLoad() {
  const bool pageLost = m_state == State::Loading;
  m_loadTimeout.Stop();
  m_restoreRetry.Stop();
  ++m_scriptTag;
  ReplaceBackView();
  m_state = State::Idle;
  ContinueWithPending();
  if (pageLost) {
    wxWebViewEvent event(wxEVT_WEBVIEW_ERROR, GetId(), m_loadingUrl, wxString());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
  }
}

// The view out of sight is given up for a new, empty one after a failed or hung load, since
// whatever it still has to say about that load would be taken for news of the next.
void CJspHtmlView::ReplaceBackView() {
  WebKitWebView* old = m_views[Back()];
  wxWindow* oldWindow = m_windows[Back()];
  g_signal_handlers_disconnect_by_data(old, this);
  webkit_web_view_stop_loading(old);
  oldWindow->Hide();
  m_views[Back()] = CreateBrowserView(m_views[m_front]);
  m_windows[Back()] = new wxNativeWindow(this, wxID_ANY, GTK_WIDGET(m_views[Back()]));
  if (auto* paneDrops = dynamic_cast<wxFileDropTarget*>(GetDropTarget()))
    m_windows[Back()]->SetDropTarget(new ForwardedFileDrops(paneDrops));
  LayoutViews();
  // Not deleted at once: it may be inside one of its own signal handlers right now.
  CallAfter([oldWindow] { oldWindow->Destroy(); });
}

void CJspHtmlView::ContinueWithPending() {
  if (m_state != State::Idle || !m_pendingUrl) return;
  const wxString url = *m_pendingUrl;
  m_pendingUrl.reset();
  StartLoad(url);
}

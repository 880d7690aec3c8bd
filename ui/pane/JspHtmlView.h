// The preview pane: a browser view that shows the preview file.
//
// Two browser views take turns. The one on show keeps the old rendering while the other loads
// the new file out of sight; once it has loaded and been scrolled to where the reader was, the
// two trade places, so a refresh neither flashes white nor jumps back to the top. The two views
// are WebKit views of our own, the second made related to the first, so that both live in one
// web process. Pages are decoded as Shift_JIS unless they declare otherwise, since preview files
// carry no declaration.
//
// The pane shows only the preview: a click on a link that leaves the page goes to the pane's
// link handler instead, forms do not submit, frames from local files stay empty, and the page's
// own scripts run only when that is asked for. Of this machine's files, a page loads only the
// program's pictures and fonts and those of the edited page's folder, where a name the preview
// folder lacks is looked for (platform/PreviewRequests.h).
#pragma once

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class wxWebViewEvent;
typedef struct _GAppLaunchContext GAppLaunchContext;
typedef struct _GCancellable GCancellable;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPolicyDecision WebKitPolicyDecision;

class CJspHtmlView : public wxPanel {
 public:
  // What WebKit reads from the environment once, when it starts: its watch on the system's
  // memory (which reads /proc/meminfo a byte at a time every few seconds) stays off, unless the
  // environment says otherwise. Call before the toolkit starts, while there is one thread.
  static void PrepareProcessEnvironment();
  // Gives a program started for the user (the web browser) the environment it would have had
  // without PrepareProcessEnvironment.
  static void RestoreUserEnvironment(GAppLaunchContext* context);

  explicit CJspHtmlView(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CJspHtmlView() override;

  // Shows the file at `path` (a full path). While an earlier file is still loading, the newest
  // request waits and wins; requests in between are dropped.
  void Navigate2(const wxString& path);

  // The window of the browser view on show (its handle is the WebKitWebView). Each time a new
  // page goes on show the pane sends a wxEVT_WEBVIEW_LOADED of its own (event object: the
  // pane), which travels up to the frame; each page that could not be shown (it failed to load,
  // or its load hung) a wxEVT_WEBVIEW_ERROR.
  wxWindow* GetShownView() const { return m_windows[m_front]; }
  WebKitWebView* GetShownWebView() const { return m_views[m_front]; }

  // The focus goes to the view on show, never to the one out of sight.
  void SetFocus() override;

  // Whether the pages' own scripts run (off at first). Takes effect from the next page loaded.
  void EnablePageScripts(bool enable);
  bool ArePageScriptsEnabled() const;

  // Gets the address of each link the user follows out of the page on show (as the page
  // resolved it, with its query and fragment), after the pane has refused to follow it. A link
  // to a place within the page on show is followed in the pane, as a browser does.
  void SetLinkHandler(std::function<void(const std::string& url)> handler) { m_linkHandler = std::move(handler); }

  // Gives the edited page's folder (a full path; empty for a page never saved), asked at each
  // load: the folder whose files the page may load. Without it, none.
  void SetPageFolderSource(std::function<std::string()> source) { m_pageFolder = std::move(source); }

  // Scrolls the page on show to the place `#fragment` names (as in an address, %-encoded), as
  // following such a link does.
  void ScrollToFragment(const std::string& fragment);

 private:
  // Clearing: the view out of sight gives up the page it showed before it takes the next.
  enum class State { Idle, Loading, ReadingScroll, RestoringScroll, Clearing };

  WebKitWebView* CreateBrowserView(WebKitWebView* related);
  void ReplaceBackView();
  void StartLoad(const wxString& url);
  void OnLoadFinished(WebKitWebView* view);
  void OnLoadFailed(WebKitWebView* view);
  bool DecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, int type);
  // Runs `script` in `view`; its answer comes to OnScriptAnswer unless the pane is gone by then
  // or nobody waits for it (`answered` false).
  void RunScript(WebKitWebView* view, const wxString& script, bool answered = true);
  void OnScriptAnswer(const void* view, std::uintptr_t tag, bool ok, const wxString& text);
  void OnLoadTimeout(wxTimerEvent& event);
  void OnRestoreRetry(wxTimerEvent& event);
  void TryRestoreScroll();
  void ShowLoadedView();
  void ClearBackView();
  void AbandonLoad();
  void ContinueWithPending();
  void LayoutViews();
  int Back() const { return 1 - m_front; }

  WebKitWebView* m_views[2] = {nullptr, nullptr};
  wxWindow* m_windows[2] = {nullptr, nullptr};
  int m_front = 0;
  State m_state = State::Idle;
  // The address the back view is loading, and whether its answer has come.
  wxString m_loadingUrl;
  bool m_loadAnswered = false;
  bool m_loadFailed = false;
  // The address of the page last put on show, shown again when the web process ends.
  wxString m_shownUrl;
  std::optional<wxString> m_pendingUrl;
  std::function<void(const std::string&)> m_linkHandler;
  std::function<std::string()> m_pageFolder;
  // Tells script results of the current load from those of an abandoned one.
  std::uintptr_t m_scriptTag = 0;
  // Cancelled when the pane goes, so that no answer reaches it afterwards.
  GCancellable* m_scripts = nullptr;
  long m_scrollX = 0;
  long m_scrollY = 0;
  int m_restoreAttempts = 0;
  int m_restoreMatches = 0;
  wxTimer m_loadTimeout;
  wxTimer m_restoreRetry;
};

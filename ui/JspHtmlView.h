// The preview pane: a browser view that shows the preview file.
//
// Two browser views take turns. The one on show keeps the old rendering while the other loads
// the new file out of sight; once it has loaded and been scrolled to where the reader was, the
// two trade places, so a refresh neither flashes white nor jumps back to the top. Pages are
// decoded as Shift_JIS unless they declare otherwise, since preview files carry no declaration.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <optional>

class wxWebView;
class wxWebViewEvent;
typedef struct _GCancellable GCancellable;

class CJspHtmlView : public wxPanel {
 public:
  explicit CJspHtmlView(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CJspHtmlView() override;

  // Shows the file at `path` (a full path). While an earlier file is still loading, the newest
  // request waits and wins; requests in between are dropped.
  void Navigate2(const wxString& path);

  // The browser view on show. Each time a new page goes on show the pane sends a
  // wxEVT_WEBVIEW_LOADED of its own (event object: the pane), which travels up to the frame.
  wxWebView* GetShownView() const { return m_views[m_front]; }

  // The focus goes to the view on show, never to the one out of sight.
  void SetFocus() override;

 private:
  enum class State { Idle, Loading, ReadingScroll, RestoringScroll };

  wxWebView* CreateBrowserView();
  void StartLoad(const wxString& url);
  void OnLoaded(wxWebViewEvent& event);
  void OnError(wxWebViewEvent& event);
  // Runs `script` in `view`; its answer comes to OnScriptAnswer unless the pane is gone by then.
  void RunScript(wxWebView* view, const wxString& script);
  void OnScriptAnswer(const void* view, std::uintptr_t tag, bool ok, const wxString& text);
  void OnLoadTimeout(wxTimerEvent& event);
  void OnRestoreRetry(wxTimerEvent& event);
  void TryRestoreScroll();
  void ShowLoadedView();
  void AbandonLoad();
  void ContinueWithPending();
  void LayoutViews();
  wxWebView* BackView() const { return m_views[1 - m_front]; }

  wxWebView* m_views[2] = {nullptr, nullptr};
  int m_front = 0;
  State m_state = State::Idle;
  std::optional<wxString> m_pendingUrl;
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

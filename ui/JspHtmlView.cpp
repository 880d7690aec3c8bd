#include "ui/JspHtmlView.h"

#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/tokenzr.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ui/PanePictogramFont.h"

namespace {

// A load that has not finished by then is given up (the web process may hang or crash).
constexpr int kLoadTimeoutMs = 10000;
// A script that has not answered by then is not waited for any longer.
constexpr int kScriptTimeoutMs = 2000;
// Scrolling is tried again until it holds twice in a row, or gives up after this many tries.
constexpr int kRestoreRetryMs = 30;
constexpr int kMaxRestoreAttempts = 40;
constexpr int kMatchesNeeded = 2;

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

}  // namespace

CJspHtmlView::CJspHtmlView(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id), m_scripts(g_cancellable_new()), m_loadTimeout(this), m_restoreRetry(this) {
  SetBackgroundColour(*wxWHITE);
  m_views[0] = CreateBrowserView();
  m_views[1] = CreateBrowserView();

  // Events of both views come up to the pane; each handler checks which view sent it.
  Bind(wxEVT_WEBVIEW_LOADED, &CJspHtmlView::OnLoaded, this);
  Bind(wxEVT_WEBVIEW_ERROR, &CJspHtmlView::OnError, this);
  Bind(wxEVT_TIMER, &CJspHtmlView::OnLoadTimeout, this, m_loadTimeout.GetId());
  Bind(wxEVT_TIMER, &CJspHtmlView::OnRestoreRetry, this, m_restoreRetry.GetId());
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayoutViews(); });
  LayoutViews();
}

CJspHtmlView::~CJspHtmlView() {
  g_cancellable_cancel(m_scripts);
  g_object_unref(m_scripts);
}

wxWebView* CJspHtmlView::CreateBrowserView() {
  wxWebView* view = wxWebView::New(this, wxID_ANY);
  WebKitSettings* settings = webkit_web_view_get_settings(static_cast<WebKitWebView*>(view->GetNativeBackend()));
  webkit_settings_set_default_charset(settings, "Shift_JIS");
  velmora::ui::OfferPictogramFont(static_cast<WebKitWebView*>(view->GetNativeBackend()));
  return view;
}

// The view on show fills the pane; the other one lies just beyond its right edge, at the same
// size, so that it lays its page out exactly as it will be seen, but out of sight.
void CJspHtmlView::LayoutViews() {
  const wxSize size = GetClientSize();
  m_views[m_front]->SetSize(0, 0, size.x, size.y);
  BackView()->SetSize(size.x, 0, size.x, size.y);
  m_views[m_front]->SetCanFocus(true);
  BackView()->SetCanFocus(false);
}

void CJspHtmlView::SetFocus() { m_views[m_front]->SetFocus(); }

void CJspHtmlView::Navigate2(const wxString& path) {
  const wxString url = wxFileSystem::FileNameToURL(wxFileName(path));
  if (m_state != State::Idle) {
    m_pendingUrl = url;
    return;
  }
  StartLoad(url);
}

void CJspHtmlView::StartLoad(const wxString& url) {
  ++m_scriptTag;
  m_state = State::Loading;
  BackView()->LoadURL(url);
  m_loadTimeout.StartOnce(kLoadTimeoutMs);
}

void CJspHtmlView::OnLoaded(wxWebViewEvent& event) {
  // The pane's own notice that a page went on show goes on up to the frame.
  if (event.GetEventObject() == this) {
    event.Skip();
    return;
  }
  if (event.GetEventObject() != BackView() || m_state != State::Loading) return;
  // Read the position as late as possible, so scrolling done while the page loaded counts.
  m_state = State::ReadingScroll;
  m_loadTimeout.StartOnce(kScriptTimeoutMs);
  RunScript(m_views[m_front], kReadScrollScript);
}

void CJspHtmlView::OnError(wxWebViewEvent& event) {
  // A failed load keeps the old rendering; the view that failed is replaced, since it still
  // sends events of its own about the failure.
  if (event.GetEventObject() != BackView() || m_state != State::Loading) return;
  AbandonLoad();
}

// wx's own asynchronous scripts cannot be cancelled and answer into a view that may have been
// destroyed meanwhile, so scripts go to WebKit directly, under the pane's cancellable.
void CJspHtmlView::RunScript(wxWebView* view, const wxString& script) {
  const wxScopedCharBuffer utf8 = script.utf8_str();
  webkit_web_view_evaluate_javascript(
      static_cast<WebKitWebView*>(view->GetNativeBackend()), utf8.data(), static_cast<gssize>(utf8.length()),
      nullptr, nullptr, m_scripts,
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
      new ScriptRequest{this, m_scriptTag});
}

void CJspHtmlView::OnScriptAnswer(const void* view, std::uintptr_t tag, bool ok, const wxString& text) {
  if (tag != m_scriptTag) return;
  if (m_state == State::ReadingScroll && view == m_views[m_front]->GetNativeBackend()) {
    const std::vector<long> position = ok ? ParseNumbers(text, 2) : std::vector<long>{};
    m_scrollX = position.empty() ? 0 : position[0];
    m_scrollY = position.empty() ? 0 : position[1];
    m_state = State::RestoringScroll;
    m_restoreAttempts = 0;
    m_restoreMatches = 0;
    TryRestoreScroll();
  } else if (m_state == State::RestoringScroll && view == BackView()->GetNativeBackend()) {
    const std::vector<long> reached = ok ? ParseNumbers(text, 4) : std::vector<long>{};
    if (reached.empty()) {
      ShowLoadedView();
      return;
    }
    // A page shorter than the old position ends at its bottom.
    const bool holds = std::abs(reached[0] - std::min(m_scrollX, reached[2])) <= 1 &&
                       std::abs(reached[1] - std::min(m_scrollY, reached[3])) <= 1;
    m_restoreMatches = holds ? m_restoreMatches + 1 : 0;
    if (m_restoreMatches >= kMatchesNeeded || ++m_restoreAttempts >= kMaxRestoreAttempts) {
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
  RunScript(BackView(), RestoreScrollScript(m_scrollX, m_scrollY));
}

void CJspHtmlView::OnLoadTimeout(wxTimerEvent&) {
  switch (m_state) {
    case State::Loading:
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
  const bool hadFocus = focus && (focus == m_views[m_front] || m_views[m_front]->IsDescendant(focus));
  m_front = 1 - m_front;
  LayoutViews();
  if (hadFocus) m_views[m_front]->SetFocus();
  m_state = State::Idle;
  const wxString url = m_views[m_front]->GetCurrentURL();
  ContinueWithPending();

  wxWebViewEvent shown(wxEVT_WEBVIEW_LOADED, GetId(), url, wxString());
  shown.SetEventObject(this);
  ProcessWindowEvent(shown);
}

void CJspHtmlView::AbandonLoad() {
  m_loadTimeout.Stop();
  m_restoreRetry.Stop();
  ++m_scriptTag;
  wxWebView* failed = BackView();
  failed->Stop();
  failed->Hide();
  m_views[1 - m_front] = CreateBrowserView();
  if (auto* paneDrops = dynamic_cast<wxFileDropTarget*>(GetDropTarget()))
    BackView()->SetDropTarget(new ForwardedFileDrops(paneDrops));
  LayoutViews();
  // Not deleted at once: it may be inside one of its own signal handlers right now.
  CallAfter([failed] { failed->Destroy(); });
  m_state = State::Idle;
  ContinueWithPending();
}

void CJspHtmlView::ContinueWithPending() {
  if (m_state != State::Idle || !m_pendingUrl) return;
  const wxString url = *m_pendingUrl;
  m_pendingUrl.reset();
  StartLoad(url);
}

#include "ui/pane/JspHtmlView.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include <windows.h>

#include "ui/pane/HandsetView.h"

namespace {

// Wine answers for MSHTML with its own engine, which shows nothing without a Gecko of its own:
// under wine no browser view is made at all.
bool RunsUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The address without its fragment: a link to a place in the page on show keeps the page.
wxString WithoutFragment(const wxString& url) { return url.BeforeFirst('#'); }

}  // namespace

CJspHtmlView::CJspHtmlView(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (!RunsUnderWine() && wxWebView::IsBackendAvailable(wxWebViewBackendIE))
    m_browser = wxWebView::New(this, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, wxDefaultSize,
                               wxWebViewBackendIE);
  if (m_browser) {
    // The page's own context menu (view source, refresh) would leave the preview.
    m_browser->EnableContextMenu(false);
    m_browser->Bind(wxEVT_WEBVIEW_NAVIGATING, &CJspHtmlView::OnNavigating, this);
    m_browser->Bind(wxEVT_WEBVIEW_NEWWINDOW, [this](wxWebViewEvent& event) {
      if (m_linkHandler) m_linkHandler(event.GetURL().utf8_string());
    });
    m_browser->Bind(wxEVT_WEBVIEW_LOADED, &CJspHtmlView::OnLoaded, this);
    sizer->Add(m_browser, 1, wxEXPAND);
  } else {
    m_drawing = new velmora::ui::HandsetView(this);
    m_drawing->SetHandset(nullptr);
    m_drawing->SetPageFolderSource([this] { return m_pageFolder ? m_pageFolder() : std::string(); });
    m_drawing->SetLinkHandler([this](const std::string& url) {
      if (m_linkHandler) m_linkHandler(url);
    });
    sizer->Add(m_drawing, 1, wxEXPAND);
  }
  SetSizer(sizer);
}

CJspHtmlView::~CJspHtmlView() = default;

void CJspHtmlView::Navigate2(const wxString& path) {
  if (m_drawing) {
    m_shownUrl = wxFileSystem::FileNameToURL(wxFileName(path));
    m_drawing->ShowFile(path);
    SendLoaded();
    return;
  }
  // Where the reader was, to be there again once the file is shown anew.
  wxString scroll;
  if (!m_shownUrl.empty() && m_browser->RunScript("window.scrollX !== undefined ? window.scrollX + ',' + window.scrollY"
                                                  " : document.documentElement.scrollLeft + ',' + document.documentElement.scrollTop",
                                                  &scroll)) {
    scroll.BeforeFirst(',').ToLong(&m_scrollX);
    scroll.AfterFirst(',').ToLong(&m_scrollY);
  }
  m_shownUrl = wxFileSystem::FileNameToURL(wxFileName(path));
  m_browser->LoadURL(m_shownUrl);
}

wxWindow* CJspHtmlView::GetShownView() const {
  if (m_browser) return m_browser;
  return m_drawing;
}

void CJspHtmlView::SetFocus() {
  if (wxWindow* view = GetShownView()) view->SetFocus();
}

void CJspHtmlView::SetLinkHandler(std::function<void(const std::string& url)> handler) {
  m_linkHandler = std::move(handler);
}

void CJspHtmlView::ScrollToFragment(const std::string& fragment) {
  if (m_drawing) {
    m_drawing->ScrollToFragment(fragment);
    return;
  }
  if (!m_shownUrl.empty()) m_browser->LoadURL(m_shownUrl + "#" + wxString::FromUTF8(fragment));
}

// The view goes only to the preview file (and places in it); everything else is the link
// handler's, which opens pages in the editor and the rest in the web browser. A form sent is a
// navigation too: refused the same way.
void CJspHtmlView::OnNavigating(wxWebViewEvent& event) {
  const wxString url = event.GetURL();
  if (m_shownUrl.empty() || WithoutFragment(url) == m_shownUrl || url == wxWebViewDefaultURLStr) return;
  event.Veto();
  if (m_linkHandler) m_linkHandler(url.utf8_string());
}

void CJspHtmlView::OnLoaded(wxWebViewEvent& event) {
  if (WithoutFragment(event.GetURL()) != m_shownUrl) return;
  if (m_scrollX != 0 || m_scrollY != 0)
    m_browser->RunScript(wxString::Format("window.scrollTo(%ld, %ld);", m_scrollX, m_scrollY));
  SendLoaded();
}

void CJspHtmlView::SendLoaded() {
  wxWebViewEvent loaded(wxEVT_WEBVIEW_LOADED, GetId(), m_shownUrl, wxString());
  loaded.SetEventObject(this);
  ProcessWindowEvent(loaded);
}

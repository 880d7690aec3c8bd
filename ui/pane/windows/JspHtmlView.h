// The preview pane on Windows: the browser view of the system (wxWebView's Internet Explorer
// engine, MSHTML, the engine of the Windows program's own pane) showing the preview file, or,
// where no such view can be made (under wine, or a system without the engine), the page drawn
// by the program itself at the pane's width (the handset view without a handset), so that the
// pane is never empty. The build takes this header for ui/pane/JspHtmlView.h on Windows.
//
// As on every system, the pane shows only the preview: a click on a link that leaves the page
// goes to the pane's link handler instead, forms do not submit, and the view stays scrolled
// where the reader was when the file is shown again.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

#include <functional>
#include <string>

class wxWebView;
class wxWebViewEvent;
typedef struct _GAppLaunchContext GAppLaunchContext;

namespace velmora::ui {
class HandsetView;
}

class CJspHtmlView : public wxPanel {
 public:
  // Nothing of the browser engine is set for the process on Windows.
  static void PrepareProcessEnvironment() {}
  static void RestoreUserEnvironment(GAppLaunchContext*) {}

  explicit CJspHtmlView(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CJspHtmlView() override;

  // Shows the file at `path` (a full path). Each time a new page goes on show the pane sends a
  // wxEVT_WEBVIEW_LOADED of its own (event object: the pane), which travels up to the frame.
  void Navigate2(const wxString& path);

  // The window that shows the page: the browser view, or the program's own drawing.
  wxWindow* GetShownView() const;
  // Whether the program draws the page itself, no browser view being to be had.
  bool IsDrawnByTheProgram() const { return m_drawing != nullptr; }

  void SetFocus() override;

  // Whether the pages' own scripts may run (off at first). MSHTML, as wx hosts it, has no switch
  // for them: the wish is kept for the profile, and the program's own drawing runs none.
  void EnablePageScripts(bool enable) { m_scriptsEnabled = enable; }
  bool ArePageScriptsEnabled() const { return m_scriptsEnabled; }

  // Gets the address of each link the user follows out of the page on show, after the pane has
  // refused to follow it. A link to a place within the page is followed in the pane.
  void SetLinkHandler(std::function<void(const std::string& url)> handler);

  // Gives the edited page's folder (a full path; empty for a page never saved). The Linux pane
  // lets pages load files from there alone; MSHTML, as wx hosts it, has no such rule, so the
  // browser view never asks for it; the program's own drawing finds the page's pictures there.
  void SetPageFolderSource(std::function<std::string()> source) { m_pageFolder = std::move(source); }

  // Scrolls the page on show to the place `#fragment` names (%-encoded), as following such a
  // link does.
  void ScrollToFragment(const std::string& fragment);

 private:
  void OnNavigating(wxWebViewEvent& event);
  void OnLoaded(wxWebViewEvent& event);
  void SendLoaded();

  wxWebView* m_browser = nullptr;
  velmora::ui::HandsetView* m_drawing = nullptr;
  std::function<void(const std::string&)> m_linkHandler;
  std::function<std::string()> m_pageFolder;
  // The address of the preview file on show, the one the view may go to.
  wxString m_shownUrl;
  long m_scrollX = 0;
  long m_scrollY = 0;
  bool m_scriptsEnabled = false;
};

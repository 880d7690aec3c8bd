// The preview's column of the main window: the browser pane (CJspHtmlView) and the handset view
// (ui/pane/HandsetView.h) in one place, one of them on show. The preview file goes to the one on
// show; the other is left as it was until it is shown again.
#pragma once

#include <wx/simplebook.h>
#include <wx/string.h>

#include <string>

class CJspHtmlView;

namespace velmora::ui {

class HandsetView;

class PreviewArea : public wxSimplebook {
 public:
  // Makes both views, the browser pane on show.
  explicit PreviewArea(wxWindow* parent);

  CJspHtmlView* GetBrowserPane() const { return m_browser; }
  HandsetView* GetHandsetView() const { return m_handset; }
  bool IsHandsetViewShown() const;
  // Puts the handset view (or the browser pane) on show, the focus with it when the column had
  // it; the page is shown in it at the next refresh.
  void ShowHandsetView(bool show);

  // Shows the preview file at `path` in the view on show; scrolls it to a place of the page.
  void Navigate2(const wxString& path);
  void ScrollToFragment(const std::string& fragment);

  // The focus goes to the view on show.
  void SetFocus() override;

 private:
  CJspHtmlView* m_browser;
  HandsetView* m_handset;
};

}  // namespace velmora::ui

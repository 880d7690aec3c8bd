/*
 * Holds two views as the pages of one book and passes each file, fragment and focus request to the
 * current one. The book's current page is the only record of which view is on show, so there is no
 * flag to keep in step.
 */
#include "ui/pane/PreviewArea.h"

#include "ui/pane/HandsetView.h"
#include "ui/pane/JspHtmlView.h"

namespace velmora::ui {
namespace {

// These indexes must match the order of the AddPage calls in the constructor.
constexpr size_t kBrowserPage = 0;
constexpr size_t kHandsetPage = 1;

}  // namespace

PreviewArea::PreviewArea(wxWindow* parent)
    : wxSimplebook(parent, wxID_ANY), m_browser(new CJspHtmlView(this)), m_handset(new HandsetView(this)) {
  AddPage(m_browser, wxString(), true);
  AddPage(m_handset, wxString());
}

bool PreviewArea::IsHandsetViewShown() const { return GetCurrentPage() == m_handset; }

void PreviewArea::ShowHandsetView(bool show) {
  if (show == IsHandsetViewShown()) return;
  // Looked up before the switch, since hiding the page can take the focus from its window.
  wxWindow* focus = FindFocus();
  bool hadFocus = false;
  for (wxWindow* w = focus; w; w = w->GetParent())
    if (w == this) hadFocus = true;
  // Unlike SetSelection, this sends no page-change events.
  ChangeSelection(show ? kHandsetPage : kBrowserPage);
  if (hadFocus) SetFocus();
}

void PreviewArea::Navigate2(const wxString& path) {
  if (IsHandsetViewShown()) {
    m_handset->ShowFile(path);
  } else {
    m_browser->Navigate2(path);
  }
}

void PreviewArea::ScrollToFragment(const std::string& fragment) {
  if (IsHandsetViewShown()) {
    m_handset->ScrollToFragment(fragment);
  } else {
    m_browser->ScrollToFragment(fragment);
  }
}

void PreviewArea::SetFocus() {
  if (wxWindow* shown = GetCurrentPage()) shown->SetFocus();
}

}  // namespace velmora::ui

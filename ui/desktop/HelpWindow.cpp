/*
 * Shows a local page in a frame filled by one web view and keeps at most one live frame per owner.
 * No pointer to the frame is stored, so the owner's children are the only record of it.
 */
#include "ui/desktop/HelpWindow.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// The window is found again by its name among the owner's children.
const char kHelpWindowName[] = "velmora-help";

}  // namespace

wxFrame* ShowHelpWindow(wxWindow* owner, const wxString& path) {
  const wxString url = wxFileSystem::FileNameToURL(wxFileName(path));
  // A closed frame stays among the children until wx deletes it later; raising it would show
  // nothing lasting, so a new one is made instead. `path` is loaded only into a new frame.
  if (auto* shown = dynamic_cast<wxFrame*>(wxWindow::FindWindowByName(kHelpWindowName, owner));
      shown && !shown->IsBeingDeleted()) {
    shown->Raise();
    return shown;
  }
  auto* window = new wxFrame(owner, wxID_ANY, ResourceString(IDS_HELP_WINDOW_TITLE), wxDefaultPosition,
                             owner->FromDIP(wxSize(800, 640)), wxDEFAULT_FRAME_STYLE, kHelpWindowName);
  wxWebView* view = wxWebView::New(window, wxID_ANY, url);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(view, 1, wxEXPAND);
  window->SetSizer(sizer);
  window->Show();
  return window;
}

}  // namespace velmora::ui

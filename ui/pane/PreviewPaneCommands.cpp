#include "ui/pane/PreviewPaneCommands.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/utils.h>

#include <filesystem>

#include "preview/PreviewLink.h"
#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/PreviewSettings.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/frame/MainFrame.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PagePaths.h"
#include "ui/desktop/WebBrowser.h"

namespace velmora::ui {

void ConnectPreviewPane(CMainFrame& frame) {
  CJspHtmlView* pane = frame.GetPreviewPane();
  if (!pane) return;
  pane->EnablePageScripts(profile::GetRunPageScripts());
  pane->SetLinkHandler([&frame](const std::string& url) { FollowPreviewLink(frame, url); });

  const int command = res::CommandToWxId(ID_VIEW_PAGE_SCRIPTS);
  frame.Bind(
      wxEVT_MENU,
      [&frame, pane](wxCommandEvent&) {
        const bool run = !pane->ArePageScriptsEnabled();
        pane->EnablePageScripts(run);
        profile::SetRunPageScripts(run);
        // Shown again at once, with the scripts or without them.
        frame.RefreshPreview(true);
      },
      command);
  frame.Bind(
      wxEVT_UPDATE_UI, [pane](wxUpdateUIEvent& event) { event.Check(pane->ArePageScriptsEnabled()); }, command);
}

void FollowPreviewLink(CMainFrame& frame, const std::string& url) {
  auto* manager = static_cast<PageDocManager*>(frame.GetDocumentManager());
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  if (!page) return;
  namespace fs = std::filesystem;
  const std::string previewDirectory = fs::path(frame.GetPreviewPath()).parent_path().string();
  const std::string pageDirectory = page->GetPath().empty() ? std::string()
                                                            : fs::path(page->GetPath().utf8_string()).parent_path().string();
  const PreviewLinkTarget target = ResolvePreviewLink(url, previewDirectory, pageDirectory);
  switch (target.kind) {
    case PreviewLinkTarget::Kind::Page: {
      const wxString path = wxString::FromUTF8(target.path);
      std::error_code error;
      if (!fs::is_regular_file(fs::path(target.path), error)) {
        wxBell();
      } else if (!page->GetPath().empty() && IsSamePage(page->GetPath(), path)) {
        frame.ScrollPreviewToFragment(target.fragment);
      } else if (IsPageFileName(target.path)) {
        manager->OpenPage(path);
      } else if (!OpenInWebBrowser(wxFileSystem::FileNameToURL(wxFileName(path)))) {
        // A picture or a download beside the page is the browser's to show.
        wxBell();
      }
      return;
    }
    case PreviewLinkTarget::Kind::Elsewhere:
      if (!OpenInWebBrowser(wxString::FromUTF8(url))) wxBell();
      return;
    case PreviewLinkTarget::Kind::Nowhere:
      wxBell();
      return;
  }
}

}  // namespace velmora::ui

#include "ui/pane/PreviewPaneCommands.h"

#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/utils.h>

#include <filesystem>

#include "preview/PreviewLink.h"
#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/PreviewSettings.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/frame/LivePreview.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PagePaths.h"
#include "ui/desktop/WebBrowser.h"

namespace velmora::ui {

void ConnectPreviewPane(wxDocParentFrame& frame, CJspHtmlView& pane, LivePreview& preview) {
  pane.EnablePageScripts(profile::GetRunPageScripts());
  pane.SetLinkHandler([&frame, &pane, &preview](const std::string& url) {
    FollowPreviewLink(static_cast<PageDocManager*>(frame.GetDocumentManager()), pane, preview.GetPreviewPath(), url);
  });

  const int command = res::CommandToWxId(ID_VIEW_PAGE_SCRIPTS);
  frame.Bind(
      wxEVT_MENU,
      [&pane, &preview](wxCommandEvent&) {
        const bool run = !pane.ArePageScriptsEnabled();
        pane.EnablePageScripts(run);
        profile::SetRunPageScripts(run);
        // Shown again at once, with the scripts or without them.
        preview.Refresh(true);
      },
      command);
  frame.Bind(
      wxEVT_UPDATE_UI, [&pane](wxUpdateUIEvent& event) { event.Check(pane.ArePageScriptsEnabled()); }, command);
}

void FollowPreviewLink(PageDocManager* manager, CJspHtmlView& pane, const std::string& previewPath,
                       const std::string& url) {
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  if (!page) return;
  namespace fs = std::filesystem;
  const std::string previewDirectory = fs::path(previewPath).parent_path().string();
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
        pane.ScrollToFragment(target.fragment);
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

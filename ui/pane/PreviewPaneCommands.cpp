#include "ui/pane/PreviewPaneCommands.h"

#include <wx/docview.h>
#include <wx/utils.h>


#include <filesystem>

#include "platform/NativePath.h"
#include "platform/PageFile.h"
#include "text/FileUrl.h"
#include "preview/PreviewLink.h"
#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/PreviewSettings.h"
#include "ui/pane/HandsetView.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/pane/PreviewArea.h"
#include "ui/frame/LivePreview.h"
#include "ui/frame/PageHistory.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/document/PagePaths.h"
#include "ui/desktop/WebBrowser.h"

namespace velmora::ui {
namespace {

// The folder of the manager's page (its bytes); empty when there is none or it was never saved.
std::string PageFolderOf(PageDocManager* manager) {
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  if (!page || page->GetPath().empty()) return {};
  return PathBytes(PathOfBytes(FileSystemPath(page->GetPath())).parent_path());
}

// A page of the largest size with a picture for every two bytes stays far below this.
constexpr std::size_t kLargestPreviewFile = 64 * 1024 * 1024;

// The file address of the name `bytes`, each byte that needs it %-escaped as it is.
wxString FileAddress(const std::string& bytes) { return wxString::FromUTF8(FileUrlOf(bytes)); }

}  // namespace

void ConnectPreviewPane(wxDocParentFrame& frame, PreviewArea& area, LivePreview& preview, PageHistory& history) {
  CJspHtmlView& pane = *area.GetBrowserPane();
  pane.EnablePageScripts(profile::GetRunPageScripts());
  const auto pageFolder = [&frame] { return PageFolderOf(static_cast<PageDocManager*>(frame.GetDocumentManager())); };
  pane.SetPageFolderSource(pageFolder);
  area.GetHandsetView()->SetPageFolderSource(pageFolder);
  const auto follow = [&frame, &area, &preview, &history](const std::string& url) {
    FollowPreviewLink(static_cast<PageDocManager*>(frame.GetDocumentManager()), area, preview.GetPreviewPath(), url,
                      &history);
  };
  pane.SetLinkHandler(follow);
  area.GetHandsetView()->SetLinkHandler(follow);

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

  const int onPause = res::CommandToWxId(ID_VIEW_REFRESH_ON_PAUSE);
  frame.Bind(
      wxEVT_MENU,
      [&preview](wxCommandEvent&) {
        preview.SetRefreshOnPause(!preview.IsRefreshOnPause());
        profile::SetRefreshOnPause(preview.IsRefreshOnPause());
      },
      onPause);
  frame.Bind(
      wxEVT_UPDATE_UI, [&preview](wxUpdateUIEvent& event) { event.Check(preview.IsRefreshOnPause()); }, onPause);
}

void FollowPreviewLink(PageDocManager* manager, PreviewArea& area, const std::string& previewPath,
                       const std::string& url, PageHistory* history) {
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  if (!page) return;
  namespace fs = std::filesystem;
  const std::string previewDirectory = PathBytes(PathOfBytes(previewPath).parent_path());
  const std::string pageDirectory = PageFolderOf(manager);
  const PageReadResult preview = ReadFileBytes(previewPath, kLargestPreviewFile);
  const PreviewLinkTarget target = ResolvePreviewLink(url, previewDirectory, pageDirectory, preview.bytes);
  switch (target.kind) {
    case PreviewLinkTarget::Kind::Page: {
      std::error_code error;
      // The name's bytes as they are first; the page's encoding only when no such file is there.
      std::string file = target.path;
      if (!fs::exists(PathOfBytes(file), error) && !target.pathInPageEncoding.empty()) file = target.pathInPageEncoding;
      const wxString path = PathFromFileSystem(file);
      if (!fs::is_regular_file(PathOfBytes(file), error)) {
        wxBell();
      } else if (!page->GetPath().empty() && IsSamePage(page->GetPath(), path)) {
        area.ScrollToFragment(target.fragment);
      } else if (IsPageFileName(file)) {
        PageEditor* editor = page->GetPageEditor();
        const wxString from = page->GetPath();
        const long line = editor ? editor->CaretLine() : 1;
        if (manager->OpenPage(path) == PageDocManager::OpenResult::Opened && history) history->Followed(from, line, path);
      } else if (!OpenInWebBrowser(FileAddress(file))) {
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

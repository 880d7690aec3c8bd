/*
 * Binds two menu commands to the frame, one that checks a site's pages and one that exports a
 * site. Both ask for folders, then hand the work to a progress dialog whose Run returns only when
 * the worker has ended, so the result the worker fills through a captured reference can be read
 * right after it. A check ends in a results window, whose rows lead back into the editor through
 * OpenAtPlace. An export loops over its dialog until it is accepted, cancelled or finished.
 */
#include "ui/site/SiteCommands.h"

#include <wx/filename.h>
#include <wx/filesys.h>

#include <filesystem>
#include <optional>

#include "platform/ExecutablePath.h"
#include "platform/NativePath.h"
#include "platform/Processors.h"
#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "site/SiteCheck.h"
#include "site/SiteExport.h"
#include "site/SiteReport.h"
#include "ui/desktop/WebBrowser.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/frame/MainFrame.h"
#include "ui/pane/HandsetViewCommands.h"
#include "ui/resources/ResourceUi.h"
#include "ui/site/FolderDialog.h"
#include "ui/site/SiteCheckWindow.h"
#include "ui/site/SiteExportDialog.h"
#include "ui/site/SiteProgressDialog.h"

namespace velmora::ui {

namespace {

namespace fs = std::filesystem;

// Null when the frame's document manager is of another type, or when there is none, so callers
// test the result before using it.
PageDocManager* DocumentsOf(CMainFrame& frame) { return dynamic_cast<PageDocManager*>(frame.GetDocumentManager()); }

// The open page's folder, where a site's folder is first looked for; empty for a page never saved.
wxString OpenPagesFolder(CMainFrame& frame) {
  PageDocManager* documents = DocumentsOf(frame);
  COrvaneDoc* page = documents ? documents->GetPage() : nullptr;
  const wxString path = page ? page->GetFilename() : wxString();
  return path.empty() ? wxString() : wxFileName(path).GetPath();
}

// Goes through UTF-8 bytes, so a folder name with Japanese characters does not depend on the
// current locale's encoding.
fs::path PathOf(const wxString& folder) { return PathOfBytes(folder.utf8_string()); }

// The page at `path` in the editor (after the save prompt), its caret at the place.
void OpenAtPlace(CMainFrame& frame, const fs::path& path, long line, long column) {
  PageDocManager* documents = DocumentsOf(frame);
  if (!documents) return;
  const PageDocManager::OpenResult opened = documents->OpenPage(wxString::FromUTF8(PathBytes(path)));
  // AlreadyOpen counts as success, since the caret must still move when the finding is in the page
  // being edited. With any other result the caret stays where it is, because the line and column
  // belong to a different page.
  if (opened != PageDocManager::OpenResult::Opened && opened != PageDocManager::OpenResult::AlreadyOpen) return;
  if (PageEditor* editor = frame.GetEditorPane()) {
    editor->GoToPlace(line, column);
    editor->SetFocus();
  }
  frame.Raise();
}

// Reuses the check window found among the frame's children, so a second check replaces the
// contents of the first instead of opening another window. A new window is created with the frame
// as its parent, which owns it and destroys it; that is also why the callback may hold the frame
// by reference.
SiteCheckWindow& CheckWindowOf(CMainFrame& frame) {
  for (wxWindow* child : frame.GetChildren())
    if (auto* window = dynamic_cast<SiteCheckWindow*>(child)) return *window;
  return *new SiteCheckWindow(&frame, [&frame](const fs::path& path, long line, long column) {
    OpenAtPlace(frame, path, line, column);
  });
}

void CheckSite(CMainFrame& frame) {
  FolderDialog chooser(&frame, ResourceString(IDS_CHOOSE_SITE_TO_CHECK), OpenPagesFolder(frame));
  if (chooser.ShowModal() != wxID_OK) return;
  const wxString folder = chooser.GetChosenFolder();
  // The same profile goes to the worker and to ShowCheck, so the findings and the window that
  // shows them speak of one handset.
  const handset::HandsetProfile& handset = ChosenHandset();
  site::SiteCheckResult result;
  SiteProgressDialog progress(&frame, ResourceString(IDS_SITE_CHECK_PROGRESS_TITLE));
  const bool finished = progress.Run([&](const std::atomic<bool>& cancel, const site::WorkProgress& shown) {
    result = site::CheckSite(PathOf(folder), handset, UsableProcessorCount(), cancel, shown);
  });
  // A stopped check is dropped without a message, and a check window already open keeps its
  // earlier contents.
  if (!finished) return;
  if (!result.m_listed) {
    ShowMessage(&frame, FromUtf8(res::FormatMessage(IDP_SITE_NOT_A_FOLDER, folder.utf8_string())));
    return;
  }
  // The window is looked up only after the check has succeeded, so a cancelled or failed one never
  // creates an empty window.
  SiteCheckWindow& window = CheckWindowOf(frame);
  window.ShowCheck(folder, handset, std::move(result));
  window.Show();
  window.Raise();
}

// The message for an export that never began, or nothing.
std::optional<unsigned> RefusalMessage(site::SiteExportResult::Outcome outcome) {
  using Outcome = site::SiteExportResult::Outcome;
  // Exported and Cancelled yield no value because the export had begun; ExportSite reports these
  // two itself, with a summary.
  switch (outcome) {
    case Outcome::SourceUnusable: return IDP_SITE_NOT_A_FOLDER;
    case Outcome::TargetNotEmpty: return IDP_EXPORT_TARGET_NOT_EMPTY;
    case Outcome::TargetInSource: return IDP_EXPORT_TARGET_IN_SOURCE;
    case Outcome::TargetUnusable: return IDP_EXPORT_TARGET_UNUSABLE;
    case Outcome::Exported:
    case Outcome::Cancelled: break;
  }
  return std::nullopt;
}

// The page of an export to open in the browser: its index.html, else its folder.
wxString ExportedFrontPage(const wxString& target) {
  const wxFileName index(target, "index.html");
  // DirName takes the whole string as a directory. A plain wxFileName would read the last part of
  // "out/site" as a file called "site".
  return wxFileSystem::FileNameToURL(index.FileExists() ? index : wxFileName::DirName(target));
}

// The dialog object lives outside the loop, which is what keeps its fields between attempts;
// request, result and progress dialog are made anew each time round. Only a refusal repeats the
// loop, and every other outcome returns.
void ExportSite(CMainFrame& frame) {
  SiteExportDialog dialog(&frame, OpenPagesFolder(frame));
  // A refused export shows the dialog again, its fields as they were, for another folder.
  while (dialog.ShowModal() == wxID_OK) {
    site::SiteExportRequest request;
    request.m_source = PathOf(dialog.GetSource());
    request.m_target = PathOf(dialog.GetTarget());
    request.m_emoji = dialog.GetEmoji();
    // Passed as a pointer to the chosen profile, not a copy, so the profile must outlive the run.
    request.m_handset = &ChosenHandset();
    request.m_pictures = PathOfBytes(GetModuleDirectory() + "img");
    request.m_threads = UsableProcessorCount();
    site::SiteExportResult result;
    SiteProgressDialog progress(&frame, ResourceString(IDS_SITE_EXPORT_PROGRESS_TITLE));
    // The return value of Run is not needed here, as the outcome in the result already tells a
    // cancelled export from a finished one.
    progress.Run([&](const std::atomic<bool>& cancel, const site::WorkProgress& shown) {
      result = site::ExportSite(request, cancel, shown);
    });
    if (const std::optional<unsigned> refusal = RefusalMessage(result.m_outcome)) {
      // The message names the folder at fault: the source when it is unusable, the target for the
      // other three refusals.
      const wxString folder = result.m_outcome == site::SiteExportResult::Outcome::SourceUnusable ? dialog.GetSource()
                                                                                                 : dialog.GetTarget();
      ShowMessage(&frame, FromUtf8(res::FormatMessage(*refusal, folder.utf8_string())));
      continue;
    }
    const std::string summary = site::ExportSummary(result);
    if (result.m_outcome == site::SiteExportResult::Outcome::Cancelled) {
      ShowMessage(&frame, FromUtf8(res::FormatMessage(IDP_EXPORT_CANCELLED, dialog.GetTarget().utf8_string(), summary)));
      return;
    }
    if (!AskYesNo(&frame, FromUtf8(res::FormatMessage(IDP_EXPORT_DONE, summary, dialog.GetTarget().utf8_string()))))
      return;
    const wxString page = ExportedFrontPage(dialog.GetTarget());
    if (!OpenInWebBrowser(page)) ShowMessage(&frame, FromUtf8(res::FormatMessage(IDP_BROWSER_NOT_STARTED, page.utf8_string())));
    return;
  }
}

}  // namespace

// Both handlers hold the frame by reference, which is sound because they are bound to that same
// frame and go away with it.
void BindSiteCommands(CMainFrame& frame) {
  frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) { CheckSite(frame); }, res::CommandToWxId(ID_FILE_CHECK_SITE));
  frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) { ExportSite(frame); }, res::CommandToWxId(ID_FILE_EXPORT_SITE));
}

}  // namespace velmora::ui

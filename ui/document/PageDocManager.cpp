/*
 * Keeps a single page document alive and loads each new or opened page into it, instead of
 * creating a document per file. The open dialog and the recent-file list both lead to OpenPage,
 * which decides whether to prompt, load or do nothing. CreateFirstPage has to come first: until
 * then GetPage returns null and the other page commands have nothing to work on.
 */
#include "ui/document/PageDocManager.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>

#include "res/CommandIds.h"
#include "res/resource.h"
#include "ui/document/PageFileDialog.h"
#include "ui/document/PagePaths.h"
#include "ui/document/RecentFileHistory.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

constexpr int kRecentFilePlaces = 6;

}  // namespace

PageDocManager::PageDocManager() : wxDocManager(0, false) {
  // Initialize() after construction, so that OnCreateFileHistory is ours.
  Initialize();
  SetMaxDocsOpen(1);
  // The file dialogs of a page never saved start here until a page is opened or saved.
  SetLastDirectory(wxGetCwd());
}

// The place is stored before the document is created, because the view's OnCreate reads it through
// GetEditorPlace during that call.
COrvaneDoc* PageDocManager::CreateFirstPage(EditorPlace place) {
  m_place = std::move(place);
  return dynamic_cast<COrvaneDoc*>(CreateDocument(wxString(), wxDOC_NEW));
}

COrvaneDoc* PageDocManager::GetPage() const {
  const wxList& docs = const_cast<PageDocManager*>(this)->GetDocuments();
  return docs.empty() ? nullptr : dynamic_cast<COrvaneDoc*>(docs.GetFirst()->GetData());
}

// Stops when OnSaveModified returns false, leaving the page as it was.
void PageDocManager::FileNew() {
  COrvaneDoc* page = GetPage();
  if (!page || !page->OnSaveModified()) return;
  page->OnNewDocument();
}

void PageDocManager::AddFileToHistory(const wxString& path) {
  const wxString folder = wxFileName(path).GetPath();
  // A bare file name has no folder part, and then the last directory stays.
  if (!folder.empty()) SetLastDirectory(folder);
  wxDocManager::AddFileToHistory(path);
}

void PageDocManager::FileOpen() {
  COrvaneDoc* page = GetPage();
  const wxString folder = page && !page->GetPath().empty() ? wxFileName(page->GetPath()).GetPath() : GetLastDirectory();
  PageFileDialog dialog(m_place.frame, ResourceString(AFX_IDS_OPENFILE), folder, wxString(), FileDialogWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  OpenPage(dialog.GetChosenPath());
}

// The path is made full first, so that a relative name can match the open page. That test comes
// before the save prompt, so choosing the open page again neither asks nor discards changes.
PageDocManager::OpenResult PageDocManager::OpenPage(const wxString& rawPath) {
  COrvaneDoc* page = GetPage();
  if (!page) return OpenResult::Failed;
  const wxString path = FullPath(rawPath);
  if (!page->GetPath().empty() && IsSamePage(page->GetPath(), path)) return OpenResult::AlreadyOpen;
  if (!page->OnSaveModified()) return OpenResult::Cancelled;
  switch (page->LoadPage(path)) {
    case COrvaneDoc::LoadResult::Loaded: return OpenResult::Opened;
    case COrvaneDoc::LoadResult::NotOpened: return OpenResult::NotOpened;
    case COrvaneDoc::LoadResult::Failed: break;
  }
  return OpenResult::Failed;
}

void PageDocManager::OpenRecentFile(size_t index) {
  if (index >= GetHistoryFilesCount()) return;
  const OpenResult result = OpenPage(GetHistoryFile(index));
  // Cancelled and AlreadyOpen say nothing against the file, so its entry stays.
  if (result == OpenResult::NotOpened || result == OpenResult::Failed) RemoveFileFromHistory(index);
}

wxString PageDocManager::MakeNewDocumentName() { return ResourceString(AFX_IDS_UNTITLED); }

wxString PageDocManager::MakeFrameTitle(wxDocument* doc) {
  const wxString application = DocStringField(0);
  if (!doc) return application;
  // "*" while the page is modified, as other editors show it (wx asks again at each change).
  return (doc->IsModified() ? "*" : "") + doc->GetUserReadableName() + " - " + application;
}

// Called by wx from Initialize(); the manager owns the returned object and deletes it.
wxFileHistory* PageDocManager::OnCreateFileHistory() {
  return new RecentFileHistory(kRecentFilePlaces, res::CommandToWxId(ID_FILE_MRU_FILE1));
}

}  // namespace velmora::ui

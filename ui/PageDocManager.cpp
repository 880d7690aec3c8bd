/*
 * Manages a single page document and the file commands around it. CreateFirstPage makes that
 * document; the new, open and recent-file commands then reuse it rather than create another, once
 * OnSaveModified agrees. OpenPage is the shared path for opening: it cleans the name, skips a page
 * already open and reports the outcome, by which OpenRecentFile decides whether to drop the entry.
 * The application title, the extension and the file type names are fields of one resource string.
 */
#include "ui/PageDocManager.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>

#include "res/CommandIds.h"
#include "res/resource.h"
#include "ui/MainFrame.h"
#include "ui/OrvaneView.h"
#include "ui/PageFileDialog.h"
#include "ui/RecentFileHistory.h"
#include "ui/ResourceUi.h"

namespace velmora::ui {
namespace {

constexpr int kRecentFilePlaces = 6;

// Bytes outside a to z pass unchanged, so the parts of a multibyte UTF-8 character are left alone
// whatever the locale.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

}  // namespace

wxString DocStringField(int index) {
  // The null escape character keeps wxSplit from treating a backslash as an escape. Empty fields
  // count too: with A, newline, newline, B, the B has index 2.
  wxArrayString fields = wxSplit(ResourceString(IDR_MAINFRAME), '\n', '\0');
  return index < static_cast<int>(fields.size()) ? fields[index] : wxString();
}

PageDocManager::PageDocManager() : wxDocManager(0, false) {
  // Initialize() after construction, so that OnCreateFileHistory is ours.
  Initialize();
  SetMaxDocsOpen(1);
}

wxDocTemplate* PageDocManager::CreatePageTemplate() {
  const wxString extension = DocStringField(4);  // ".jsp"
  // The filter takes the extension with its dot, *.jsp, while Mid(1) passes the bare jsp that wx
  // expects as default extension.
  return new wxDocTemplate(this, DocStringField(3), "*" + extension, wxString(), extension.Mid(1),
                           DocStringField(5), DocStringField(2), CLASSINFO(COrvaneDoc), CLASSINFO(COrvaneView),
                           wxTEMPLATE_VISIBLE);
}

COrvaneDoc* PageDocManager::CreateFirstPage(CMainFrame* frame) {
  // Set first: creating the document runs COrvaneView::OnCreate, which asks for this frame and
  // fails without it.
  m_frame = frame;
  return dynamic_cast<COrvaneDoc*>(CreateDocument(wxString(), wxDOC_NEW));
}

COrvaneDoc* PageDocManager::GetPage() const {
  const wxList& docs = const_cast<PageDocManager*>(this)->GetDocuments();
  return docs.empty() ? nullptr : dynamic_cast<COrvaneDoc*>(docs.GetFirst()->GetData());
}

wxString PageDocManager::FileDialogWildcard() const {
  const wxString pattern = "*" + DocStringField(4);
  return DocStringField(3) + "|" + pattern + "|" + ResourceString(AFX_IDS_ALLFILTER) + "|*.*";
}

void PageDocManager::FileNew() {
  COrvaneDoc* page = GetPage();
  if (!page || !page->OnSaveModified()) return;
  page->OnNewDocument();
}

wxString PageDocManager::FolderForNewPage() const { return m_lastFolder.empty() ? wxGetCwd() : m_lastFolder; }

void PageDocManager::RememberFolderOf(const wxString& path) {
  const wxString folder = wxFileName(path).GetPath();
  if (!folder.empty()) m_lastFolder = folder;
}

void PageDocManager::FileOpen() {
  COrvaneDoc* page = GetPage();
  const wxString folder = page && !page->GetPath().empty() ? wxFileName(page->GetPath()).GetPath() : FolderForNewPage();
  PageFileDialog dialog(m_frame, ResourceString(AFX_IDS_OPENFILE), folder, wxString(), FileDialogWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  OpenPage(dialog.GetChosenPath());
}

PageDocManager::OpenResult PageDocManager::OpenPage(const wxString& rawPath) {
  COrvaneDoc* page = GetPage();
  if (!page) return OpenResult::Failed;
  const wxString path = FullPath(rawPath);
  // Checked before the question about saving, so choosing the open page again neither asks nor
  // reloads over unsaved text.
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
  // A cancelled save question says nothing against the file, so its entry stays, as does that of a
  // page already open.
  if (result == OpenResult::NotOpened || result == OpenResult::Failed) RemoveFileFromHistory(index);
}

wxString PageDocManager::FullPath(const wxString& path) {
  wxString full = path;
  full.Trim(true).Trim(false);
  // The length test keeps a lone quote from being taken for both ends. Spaces outside the quotes
  // are trimmed before this; those inside stay.
  if (full.length() >= 2 && full.StartsWith("\"") && full.EndsWith("\"")) full = full.Mid(1, full.length() - 2);
  wxFileName name(full);
  name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
  return name.GetFullPath();
}

// Paths that differ only in ASCII case may be one file or two, depending on the file system, so
// device and inode decide. A path that stat cannot read counts as different; identical strings
// match without touching the disk.
bool PageDocManager::IsSamePage(const wxString& openPath, const wxString& path) {
  const std::string a = openPath.utf8_string();
  const std::string b = path.utf8_string();
  if (a == b) return true;
  if (!EqualIgnoringAsciiCase(a, b)) return false;
  struct stat first {}, second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

wxString PageDocManager::MakeNewDocumentName() { return ResourceString(AFX_IDS_UNTITLED); }

wxString PageDocManager::MakeFrameTitle(wxDocument* doc) {
  const wxString application = DocStringField(0);
  if (!doc) return application;
  return doc->GetUserReadableName() + " - " + application;
}

wxFileHistory* PageDocManager::OnCreateFileHistory() {
  // The document manager owns the history and deletes it.
  return new RecentFileHistory(kRecentFilePlaces, res::CommandToWxId(ID_FILE_MRU_FILE1));
}

}  // namespace velmora::ui

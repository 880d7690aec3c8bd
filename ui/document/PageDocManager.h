// The single-document manager: one page document and one editor view, made with the main frame
// and reused for every new and opened page, as a single-document application does.
#pragma once

#include <wx/docview.h>

#include "ui/document/EditorPlace.h"
#include "ui/document/OrvaneDoc.h"

namespace velmora::ui {

class PageDocManager : public wxDocManager {
 public:
  PageDocManager();

  // The first page, "無題", with the one template (CreatePageTemplate) made already; its view
  // puts the editor into `place`. Null when it cannot be made.
  COrvaneDoc* CreateFirstPage(EditorPlace place);

  // Where the view's editor goes; the frame in it is the parent of the manager's dialogs.
  const EditorPlace& GetEditorPlace() const { return m_place; }
  COrvaneDoc* GetPage() const;

  // ID_FILE_NEW: the save prompt, then a new empty page.
  void FileNew();
  // ID_FILE_OPEN: the open dialog, then OpenPage. The dialog starts in the page's folder, or for
  // a page never saved in GetLastDirectory().
  void FileOpen();
  // Every page opened or saved goes to the recent-file list, and its folder becomes the last
  // directory (the working directory before the first).
  void AddFileToHistory(const wxString& path) override;
  enum class OpenResult { Opened, AlreadyOpen, Cancelled, NotOpened, Failed };
  // Opens the page at `path` as every way of opening does: the page already open does nothing,
  // then the save prompt, then the load.
  OpenResult OpenPage(const wxString& path);
  // Opens recent-file entry `index`; an entry whose page fails to open leaves the list.
  void OpenRecentFile(size_t index);

  wxString MakeNewDocumentName() override;
  // "page.jsp - Velmora", with "*" before the page's name while it is modified.
  wxString MakeFrameTitle(wxDocument* doc) override;
  wxFileHistory* OnCreateFileHistory() override;

 private:
  EditorPlace m_place;
};

}  // namespace velmora::ui

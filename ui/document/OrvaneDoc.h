// The page document: the page's path, title and modified flag. The text itself lives in the
// editor of the first view, COrvaneView, through which the document empties, loads and saves it.
#pragma once

#include <wx/docview.h>

#include <functional>
#include <optional>
#include <string_view>

#include "platform/PageFile.h"

namespace velmora::ui {
class PageEditor;
class PageView;
}  // namespace velmora::ui

class COrvaneDoc : public wxDocument {
 public:
  // How an attempt to load a page ended.
  enum class LoadResult {
    Loaded,
    NotOpened,  // the file could not be opened: the page that was showing stays as it was
    Failed,     // the file could not be loaded: a new empty page "無題" took its place
  };

  // A new empty page titled "無題", not modified.
  bool OnNewDocument() override;
  bool OnOpenDocument(const wxString& path) override { return LoadPage(path) == LoadResult::Loaded; }
  // Reads `path` (a full path) into the editor; failures are shown to the user.
  LoadResult LoadPage(const wxString& path);

  // ID_FILE_SAVE: to the page's path, or as Save As when the page has no path, or its file is
  // read-only or gone. ID_FILE_SAVE_AS: the save dialog first. True when the page was saved.
  bool Save() override;
  bool SaveAs() override;
  // Writes the page to `path` as one whole; the old file stays untouched on failure.
  bool SaveToPath(const wxString& path);
  // The save prompt when the page is modified (and its text is not what its file holds already):
  // true to go on (saved, changes dropped, or nothing to save).
  bool OnSaveModified() override;

  // Puts `utf8`, the unsaved text of a page that an instance which ended left behind, in place
  // of the page as one change that can be undone. With a `path`, into that page: its file as it
  // is now is what the change undoes, and `stamp` (the file as the ended instance knew it) tells
  // a save whether another program changed the file since. Without one, into a new page "無題".
  void RestoreUnsavedText(const wxString& path, const std::optional<velmora::FileStamp>& stamp,
                          std::string_view utf8);

  // Called each time the page stops being modified: saved, opened, emptied, its changes dropped.
  void Modify(bool modified) override;
  void SetUnmodifiedHandler(std::function<void()> handler) { m_onUnmodified = std::move(handler); }

  // Told of each save that writes into the page's file itself (none by default).
  void SetInPlaceSaveJournal(velmora::InPlaceSaveJournal* journal) { m_saveJournal = journal; }

  // The page's file as the page last read or wrote it; none for a page without a file.
  const std::optional<velmora::FileStamp>& GetFileStamp() const { return m_fileState; }

  // The page's full path; empty for a page never saved.
  wxString GetPath() const { return GetFilename(); }
  wxString GetUserReadableName() const override { return GetTitle(); }
  // The name the save dialog proposes: the path, or the title cut before the first space, '#',
  // '%', ';', '/' or '\\', followed by the extension ".jsp".
  wxString ProposedSaveName() const;
  // The view that holds the page's text in its editor, and that editor (null before there is one).
  velmora::ui::PageView* GetEditorView() const;
  velmora::ui::PageEditor* GetPageEditor() const;
  // The parent of the document's dialogs and messages: the frame of its view while that frame
  // still holds the editor (none when the page is printed without a window).
  wxWindow* GetDocumentWindow() const override;

 private:
  void TakePath(const wxString& path);
  bool AskSavePath(wxString& path);
  // False, after telling the user, when the page holds text that code page 932 cannot hold.
  bool CheckEncodable();
  // Whether the editor's text is, byte for byte, what the page's file holds now (for a page
  // never saved: no text at all). The bytes on disk are the truth of "modified", whatever way
  // the text came back to them.
  bool MatchesPageFile() const;
  // Remembers what the page's file looks like after it was read or written, to tell whether
  // another program has changed it since.
  void RememberFileState(const wxString& path);
  bool ChangedOnDisk(const wxString& path) const;
  void OnFileSave(wxCommandEvent&) { Save(); }
  void OnFileSaveAs(wxCommandEvent&) { SaveAs(); }

  std::optional<velmora::FileStamp> m_fileState;
  std::function<void()> m_onUnmodified;
  velmora::InPlaceSaveJournal* m_saveJournal = nullptr;

  wxDECLARE_DYNAMIC_CLASS(COrvaneDoc);
  wxDECLARE_EVENT_TABLE();
};

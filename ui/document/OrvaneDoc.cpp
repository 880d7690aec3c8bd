/*
 * Moves a page between its file and the editor of the document's first view, and asks or tells the
 * user what that needs. Save and SaveAs both end in SaveToPath, which first refuses text that
 * cannot be encoded, then writes, and only after success updates the document's state. That state
 * is the saved and modified flags, the title and path, and m_fileState, the file's stamp that Save
 * compares with the disk before it overwrites. LoadPage, RestoreUnsavedText and SaveToPath need
 * the view and its editor to exist already.
 */
#include "ui/document/OrvaneDoc.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <new>
#include <string>

#include "platform/FileSystem.h"
#include "platform/PageFile.h"
#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/document/PageEditor.h"
#include "ui/document/PageFileDialog.h"
#include "ui/document/PagePaths.h"
#include "ui/document/PageView.h"
#include "ui/resources/ResourceUi.h"

using velmora::FileError;
using velmora::res::CommandToWxId;
namespace ui = velmora::ui;

wxIMPLEMENT_DYNAMIC_CLASS(COrvaneDoc, wxDocument);

wxBEGIN_EVENT_TABLE(COrvaneDoc, wxDocument)
  EVT_MENU(CommandToWxId(ID_FILE_SAVE), COrvaneDoc::OnFileSave)
  EVT_MENU(CommandToWxId(ID_FILE_SAVE_AS), COrvaneDoc::OnFileSaveAs)
wxEND_EVENT_TABLE()

namespace {

using velmora::ui::FileSystemPath;

wxString FileNameOf(const wxString& path) { return wxFileName(path).GetFullName(); }

wxString FormatText(unsigned id, const wxString& argument) {
  return ui::FromUtf8(velmora::res::FormatMessage(id, argument.utf8_string()));
}

}  // namespace

ui::PageView* COrvaneDoc::GetEditorView() const { return dynamic_cast<ui::PageView*>(GetFirstView()); }

ui::PageEditor* COrvaneDoc::GetPageEditor() const {
  const ui::PageView* view = GetEditorView();
  return view ? view->GetEditor() : nullptr;
}

wxWindow* COrvaneDoc::GetDocumentWindow() const {
  const ui::PageView* view = GetEditorView();
  return view && view->GetEditor() ? GetFirstView()->GetFrame() : nullptr;
}

void COrvaneDoc::TakePath(const wxString& path) {
  // The title is set before the path, because SetFilename tells the views and they should find the
  // new title in place. An empty path takes the next name for a new document.
  SetTitle(path.empty() ? GetDocumentManager()->MakeNewDocumentName() : FileNameOf(path));
  SetFilename(path, true);
}

// Asks nothing about unsaved text: that is for OnSaveModified, before this is called. Without a
// view there is no text to empty, but the state is reset all the same.
bool COrvaneDoc::OnNewDocument() {
  if (ui::PageView* view = GetEditorView()) {
    view->GetEditor()->ClearPage();
    view->OnPageReplaced();
  }
  m_fileState.reset();
  SetDocumentSaved(false);
  Modify(false);
  TakePath(wxString());
  return true;
}

COrvaneDoc::LoadResult COrvaneDoc::LoadPage(const wxString& path) {
  wxWindow* parent = GetDocumentWindow();
  const velmora::PageReadResult read = velmora::ReadPageFile(FileSystemPath(path));
  // Nothing has been changed up to here, so the default case can leave the old page showing. A
  // file that is too large or ends early gives up the old page for a new empty one.
  switch (read.error) {
    case FileError::None:
      break;
    case FileError::TooLarge:
    case FileError::EndOfFile:
      ui::ShowMessage(parent, ui::FileErrorText(read.error, path, false));
      OnNewDocument();
      return LoadResult::Failed;
    default:
      ui::ShowMessage(parent, ui::FileErrorText(read.error, path, false));
      return LoadResult::NotOpened;
  }
  try {
    GetEditorView()->GetEditor()->SetPageBytes(read.bytes);
  } catch (const std::bad_alloc&) {
    ui::ShowMessage(parent, ui::ResourceString(AFX_IDP_FAILED_TO_OPEN_DOC));
    // After a failed allocation the editor's content cannot be relied on, so the page starts again
    // empty.
    OnNewDocument();
    return LoadResult::Failed;
  }
  SetDocumentSaved(true);
  Modify(false);
  TakePath(path);
  RememberFileState(path);
  GetDocumentManager()->AddFileToHistory(path);
  GetEditorView()->OnPageReplaced();
  return LoadResult::Loaded;
}

bool COrvaneDoc::MatchesPageFile() const {
  const ui::PageView* view = GetEditorView();
  if (!view || !view->GetEditor()) return false;
  const ui::PageEditor* editor = view->GetEditor();
  // A page never saved is nothing but what was typed.
  if (GetPath().empty()) return editor->GetLength() == 0;
  const velmora::cp932::EncodeResult encoded = editor->EncodePage();
  // Text that cannot be encoded is never what the file holds, even if the bytes made from it were
  // equal.
  if (!encoded.unencodable.empty()) return false;
  const velmora::PageReadResult read = velmora::ReadPageFile(FileSystemPath(GetPath()));
  // A file that cannot be read counts as different, so OnSaveModified still asks.
  return read.error == FileError::None && read.bytes == encoded.bytes;
}

void COrvaneDoc::RestoreUnsavedText(const wxString& path, const std::optional<velmora::FileStamp>& stamp,
                                    std::string_view utf8) {
  ui::PageEditor* editor = GetEditorView()->GetEditor();
  if (path.empty()) {
    OnNewDocument();
  } else {
    // A file that is gone or cannot be read leaves an empty page under its name.
    const velmora::PageReadResult read = velmora::ReadPageFile(FileSystemPath(path));
    editor->SetPageBytes(read.error == FileError::None ? read.bytes : std::string());
    SetDocumentSaved(read.error == FileError::None);
    Modify(false);
    TakePath(path);
    // The ended instance's stamp is kept instead of a new one: a stamp taken now would hide a
    // change made to the file between that instance's last look and this start.
    m_fileState = stamp;
  }
  // Comes after Modify(false), which would otherwise clear the modified state that this change
  // brings.
  editor->ReplaceAllAsChange(utf8);
}

void COrvaneDoc::Modify(bool modified) {
  wxDocument::Modify(modified);
  // The base class has set the flag by now, so the handler sees the page as unmodified. It runs on
  // every Modify(false), even when the page was not modified before.
  if (!modified && m_onUnmodified) m_onUnmodified();
}

bool COrvaneDoc::OnSaveModified() {
  if (!IsModified()) return true;
  // Typed and taken back by hand: the page's file already holds this text.
  if (MatchesPageFile()) return true;
  switch (ui::AskYesNoCancel(GetDocumentWindow(), FormatText(AFX_IDP_ASK_TO_SAVE, GetTitle()))) {
    // A save that fails or is cancelled returns false and so stops the caller, just as Cancel
    // does, and the text stays in the editor.
    case wxYES: return Save();
    case wxNO: return true;
    default: return false;
  }
}

bool COrvaneDoc::Save() {
  const wxString path = GetPath();
  // A page never saved, gone, or read-only goes to the save dialog.
  if (path.empty() || !velmora::IsWritableFile(FileSystemPath(path))) return SaveAs();
  // Another program changed the file since this page read or wrote it: replacing it loses that.
  if (ChangedOnDisk(path) && !ui::AskYesNo(GetDocumentWindow(), FormatText(IDP_FILE_CHANGED_ON_DISK, path)))
    return false;
  return SaveToPath(path);
}

bool COrvaneDoc::SaveAs() {
  wxString path;
  if (!AskSavePath(path)) return false;
  return SaveToPath(path);
}

wxString COrvaneDoc::ProposedSaveName() const {
  if (!GetPath().empty()) return GetPath();
  wxString name = GetTitle();
  // A title "memo 2/3" is cut at the space and gives "memo" plus the extension; a title without
  // such characters is kept whole.
  const size_t cut = name.find_first_of(" #%;/\\");
  if (cut != wxString::npos) name.Truncate(cut);
  return name + ui::DocStringField(4);
}

// `path` counts only when the result is true; it may already have been written when the user
// cancels the second dialog.
bool COrvaneDoc::AskSavePath(wxString& path) {
  const wxFileName proposed(ProposedSaveName());
  // A page never saved is offered the folder last used, as the open dialog is.
  const wxString folder = proposed.GetPath().empty() ? GetDocumentManager()->GetLastDirectory() : proposed.GetPath();
  ui::PageFileDialog dialog(GetDocumentWindow(), ui::ResourceString(AFX_IDS_SAVEFILE), folder,
                            proposed.GetFullName(), ui::FileDialogWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return false;
  path = dialog.GetChosenPath();
  if (path.empty()) return false;
  // A name typed without an extension gets the page extension.
  wxFileName chosen(path);
  // For "memo" the file meant is "memo.jsp". If that exists, the dialog comes up again with the
  // full name; if not, there is nothing to overwrite and the name is taken at once.
  if (!chosen.HasExt()) {
    const wxString withExtension = path + ui::DocStringField(4);
    if (velmora::PathExists(FileSystemPath(withExtension))) {
      // The dialog asked about the name as typed; ask again about the file that would be replaced.
      dialog.Propose(withExtension);
      if (dialog.ShowModal() != wxID_OK) return false;
      path = dialog.GetChosenPath();
      if (path.empty()) return false;
    } else {
      path = withExtension;
    }
  }
  // The page keeps this path for later saves, so it must not depend on the current folder.
  path = ui::FullPath(path);
  return true;
}

bool COrvaneDoc::CheckEncodable() {
  ui::PageEditor* editor = GetEditorView()->GetEditor();
  const velmora::cp932::EncodeResult encoded = editor->EncodePage();
  if (encoded.unencodable.empty()) return true;
  // Never saved silently with a stand-in: the user is shown the first such character.
  const int pos = editor->PositionBefore(editor->PositionAfter(static_cast<int>(encoded.unencodable.front().utf8Offset)));
  // Stepping after and back before the offset has put `pos` on the start of a character, so `pos`
  // to `end` spans exactly that one, however many bytes it takes.
  const int end = editor->PositionAfter(pos);
  // The editor counts lines from 0, the message from 1.
  const wxString line = wxString::Format("%d", editor->LineFromPosition(pos) + 1);
  const std::string character(editor->Utf8Text().substr(pos, end - pos));
  ui::ShowMessage(GetDocumentWindow(), ui::FromUtf8(velmora::res::FormatMessage(IDP_UNENCODABLE_CHAR, line.utf8_string(), character)));
  editor->SetSelection(pos, end);
  editor->EnsureCaretVisible();
  return false;
}

bool COrvaneDoc::SaveToPath(const wxString& path) {
  if (!CheckEncodable()) return false;
  // Encoded after the check, so these bytes stand for the whole text with nothing replaced.
  const velmora::cp932::EncodeResult encoded = GetEditorView()->GetEditor()->EncodePage();
  const velmora::SaveResult saved = velmora::SaveFile(FileSystemPath(path), encoded.bytes, 0666, m_saveJournal);
  // A failure returns before any state changes: the page stays modified and keeps its old path,
  // also when Save As chose another.
  if (saved.error != FileError::None) {
    ui::ShowMessage(GetDocumentWindow(), ui::SaveErrorText(saved, path));
    return false;
  }
  GetEditorView()->GetEditor()->MarkSaved();
  SetDocumentSaved(true);
  Modify(false);
  TakePath(path);
  // The stamp is taken after the write; with the older one, the next Save would take this page's
  // own write for another program's.
  RememberFileState(path);
  GetDocumentManager()->AddFileToHistory(path);
  return true;
}

void COrvaneDoc::RememberFileState(const wxString& path) { m_fileState = velmora::ReadFileStamp(FileSystemPath(path)); }

bool COrvaneDoc::ChangedOnDisk(const wxString& path) const {
  // Without a stamp there is nothing to compare, so no change is reported.
  if (!m_fileState) return false;
  const std::optional<velmora::FileStamp> now = velmora::ReadFileStamp(FileSystemPath(path));
  // A file whose stamp cannot be read now is not reported as changed either; Save has by then sent
  // a missing file to the save dialog.
  return now && *now != *m_fileState;
}

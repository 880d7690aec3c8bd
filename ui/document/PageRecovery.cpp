/*
 * Keeps the text of a modified page in a recovery file and, at start, offers what ended instances
 * left. Each tick leads to Update, which calls Write only when the text or the path differs from
 * the last write. OfferAbandoned deals with unfinished saves first, since finishing one can make a
 * kept page needless. A text the user accepts goes through Take, which writes it to this
 * instance's file before its source is discarded. Once m_keep is set, the timer and the destructor
 * leave the file alone.
 */
#include "ui/document/PageRecovery.h"

#include <wx/datetime.h>
#include <wx/timer.h>

#include "text/Cp932Codec.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/document/PagePaths.h"
#include "ui/document/PageView.h"
#include "ui/dialogs/RecoveryDialog.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

wxString WrittenAtText(std::time_t when) { return wxDateTime(when).Format("%Y/%m/%d %H:%M"); }

bool IsInCompletedSave(const recovery::RecoveredPage& kept, const std::vector<PageRecovery::CompletedSave>& completed) {
  for (const PageRecovery::CompletedSave& save : completed) {
    // A filled text means that the bytes alone lost some characters, so equal bytes would not
    // prove that the saved page holds everything; such a page is still offered.
    if (kept.text.empty() && kept.bytes == save.text &&
        (kept.pagePath == save.pagePath || IsSameFile(kept.pagePath, save.pagePath)))
      return true;
  }
  return false;
}

// The reason IDP_RECOVERY_FOLDER_REFUSED gives; 0 for a folder that is used, or that is only
// missing (which the failed write says).
unsigned RefusalReason(FolderRefusal refusal) {
  switch (refusal) {
    case FolderRefusal::SymbolicLink: return IDS_FOLDER_IS_A_LINK;
    case FolderRefusal::OtherOwner: return IDS_FOLDER_OF_ANOTHER_USER;
    case FolderRefusal::NotAFolder: return IDS_FOLDER_IS_NOT_A_FOLDER;
    case FolderRefusal::NotPrivate: return IDS_FOLDER_CANNOT_BE_PRIVATE;
    case FolderRefusal::None:
    case FolderRefusal::NotMade: return 0;
  }
  return 0;
}

}  // namespace

// The folder is opened from m_directory because the parameter has been moved from by then. This
// relies on m_directory being declared before m_folder.
PageRecovery::PageRecovery(wxWindow* frame, PageDocManager* manager, std::string directory)
    : m_frame(frame),
      m_manager(manager),
      m_directory(std::move(directory)),
      m_folder(PrivateFolder::Open(m_directory)) {
  m_slot = recovery::RecoverySlot::Create(m_folder);
  frame->Bind(wxEVT_TIMER, &PageRecovery::OnTimer, this);
  if (COrvaneDoc* page = m_manager->GetPage()) {
    page->SetUnmodifiedHandler([this] { PageNoLongerModified(); });
    page->SetInPlaceSaveJournal(m_slot ? &*m_slot : nullptr);
  }
}

PageRecovery::~PageRecovery() {
  // The handler captures this object and the journal points into m_slot, so the page must let go
  // of both before they are destroyed.
  if (COrvaneDoc* page = m_manager->GetPage()) {
    page->SetUnmodifiedHandler({});
    page->SetInPlaceSaveJournal(nullptr);
  }
  if (m_slot && !m_keep) m_slot->RemoveFile();
}

void PageRecovery::OnTimer(wxTimerEvent& event) {
  if (event.GetId() == static_cast<int>(PREVIEW_TIMER_ID)) Update();
  // The same tick also serves the preview; without Skip the handlers bound earlier would not get
  // it.
  event.Skip();
}

PageEditor* PageRecovery::Editor() const {
  const COrvaneDoc* page = m_manager->GetPage();
  const PageView* view = m_frame && page ? page->GetEditorView() : nullptr;
  return view ? view->GetEditor() : nullptr;
}

void PageRecovery::PageNoLongerModified() {
  // With m_written false there is nothing to remove, so the ticks on an unmodified page cost no
  // file access.
  if (m_keep || !m_slot || !m_written) return;
  m_slot->RemoveFile();
  m_written = false;
}

void PageRecovery::Update() {
  COrvaneDoc* page = m_manager->GetPage();
  PageEditor* editor = Editor();
  if (!page || !editor || m_keep) return;
  if (!page->IsModified()) {
    PageNoLongerModified();
    return;
  }
  // If the last write was at change count 12 and the count is still 12, the text is the same. The
  // path is compared too, because a page that got another name must be kept under it. A failed
  // write leaves these members as they were, so the next tick tries again.
  if (m_written && editor->ChangeCount() == m_writtenChangeCount && FileSystemPath(page->GetPath()) == m_writtenPath)
    return;
  Write();
}

bool PageRecovery::Write() {
  COrvaneDoc* page = m_manager->GetPage();
  PageEditor* editor = Editor();
  if (!page || !editor) return false;
  FileError error = FileError::AccessDenied;
  if (m_slot) {
    cp932::EncodeResult encoded = editor->EncodePage();
    // Only the bytes are moved out of the result; its list of unencodable characters is still
    // needed just below.
    recovery::RecoveredPage kept{FileSystemPath(page->GetPath()), page->GetFileStamp(), std::move(encoded.bytes), {}};
    // Characters that the page's bytes would show as '?' are kept as the editor holds them.
    if (!encoded.unencodable.empty()) kept.text = std::string(editor->Utf8Text());
    error = m_slot->Write(kept);
    if (error == FileError::None) {
      m_written = true;
      m_writtenChangeCount = editor->ChangeCount();
      m_writtenPath = kept.pagePath;
      m_toldNotWritten = false;
      return true;
    }
  }
  if (TellFolderRefused()) return false;
  // Once until a write succeeds again: the tick would otherwise bring it up every 2 seconds.
  if (!m_toldNotWritten) {
    m_toldNotWritten = true;
    // Without a folder (no home folder and no $XDG_STATE_HOME), the place it would have been.
    const std::string where = m_slot ? m_slot->FilePath() : m_directory.empty() ? "~/.local/state/velmora" : m_directory;
    ShowMessage(m_frame, FromUtf8(res::FormatMessage(IDP_RECOVERY_NOT_WRITTEN, where)));
  }
  return false;
}

void PageRecovery::KeepForNextStart() {
  if (m_keep) return;
  COrvaneDoc* page = m_manager->GetPage();
  if (page && page->IsModified()) {
    // Without a message: nobody may be there to read it.
    m_toldNotWritten = true;
    m_toldFolderRefused = true;
    Write();
  }
  // From here PageNoLongerModified returns at once, so dropping the changes while the window
  // closes cannot remove the file just written.
  m_keep = true;
}

// The result tells whether the folder is refused, not whether a message came up. A second call
// shows nothing but still returns true, which stops OfferAbandoned and keeps Write from adding its
// general message.
bool PageRecovery::TellFolderRefused() {
  const unsigned reason = RefusalReason(m_folder.Refusal());
  if (reason == 0) return false;
  if (!m_toldFolderRefused) {
    m_toldFolderRefused = true;
    // Going through wxString turns bytes that are not UTF-8 into private characters, so the
    // message is built from valid UTF-8.
    const std::string shownPath = PathFromFileSystem(m_directory).utf8_string();
    ShowMessage(m_frame, FromUtf8(res::FormatMessage(IDP_RECOVERY_FOLDER_REFUSED, shownPath, res::LoadString(reason))));
  }
  return true;
}

void PageRecovery::OfferAbandoned() {
  if (TellFolderRefused()) return;
  std::vector<CompletedSave> completed;
  if (!OfferUnfinishedSaves(completed)) return;
  for (recovery::AbandonedRecovery& found : recovery::AbandonedRecovery::Find(m_folder)) {
    const recovery::RecoveredPage& kept = found.Page();
    // What an instance kept before it began a save that has just been finished here is in the page.
    if (IsInCompletedSave(kept, completed)) {
      found.Discard();
      continue;
    }
    const bool hasFile = !kept.pagePath.empty();
    const std::string when = WrittenAtText(found.WrittenAt()).utf8_string();
    const std::string shownPath = PathFromFileSystem(kept.pagePath).utf8_string();
    const std::string message = hasFile ? res::FormatMessage(IDP_RECOVERY_FOUND, shownPath, when)
                                        : res::FormatMessage(IDP_RECOVERY_FOUND_UNTITLED, when);
    RecoveryDialog dialog(m_frame, IDD_RECOVERY, FromUtf8(message), hasFile);
    const RecoveryDialog::Answer answer = dialog.Ask();
    const std::string utf8 = kept.text.empty() ? cp932::DecodeCp932(kept.bytes) : kept.text;
    switch (answer) {
      case RecoveryDialog::Answer::Restore:
        // The lambda holds `found` by reference, which works because Take calls it, if at all,
        // before returning. The offers end here even when the user cancels the save prompt inside
        // Take; `found` is then not discarded.
        Take(PathFromFileSystem(kept.pagePath), kept.stamp, utf8, [&found] { found.Discard(); });
        return;
      case RecoveryDialog::Answer::OpenAsNewPage:
        Take(wxString(), std::nullopt, utf8, [&found] { found.Discard(); });
        return;
      case RecoveryDialog::Answer::Discard:
        found.Discard();
        break;
      // Complete has no meaning for a kept page and ends the offers just as Later does.
      case RecoveryDialog::Answer::Complete:
      case RecoveryDialog::Answer::Later:
        return;
    }
  }
}

bool PageRecovery::OfferUnfinishedSaves(std::vector<CompletedSave>& completed) {
  for (recovery::UnfinishedSave& found : recovery::UnfinishedSave::Find(m_folder)) {
    const std::string when = WrittenAtText(found.WrittenAt()).utf8_string();
    const std::string shownPath = PathFromFileSystem(found.PagePath()).utf8_string();
    RecoveryDialog dialog(m_frame, IDD_UNFINISHED_SAVE,
                          FromUtf8(res::FormatMessage(IDP_UNFINISHED_SAVE_FOUND, shownPath, when)), true);
    switch (dialog.Ask()) {
      case RecoveryDialog::Answer::Complete:
        // A save that could not be finished is not listed, so a kept page with the same text is
        // still offered afterwards. The loop goes on to the next save either way.
        if (Complete(found)) completed.push_back({found.PagePath(), found.NewText()});
        break;
      case RecoveryDialog::Answer::OpenAsNewPage:
        Take(wxString(), std::nullopt, cp932::DecodeCp932(found.NewText()), [&found] { found.Discard(); });
        return false;
      case RecoveryDialog::Answer::Restore:
      case RecoveryDialog::Answer::Discard:
      case RecoveryDialog::Answer::Later:
        return false;
    }
  }
  return true;
}

bool PageRecovery::Complete(recovery::UnfinishedSave& found) {
  const wxString path = PathFromFileSystem(found.PagePath());
  const SaveResult saved = found.Complete(m_slot ? &*m_slot : nullptr);
  if (saved.error != FileError::None) {
    ShowMessage(m_frame, SaveErrorText(saved, path));
    return false;
  }
  // The page on show may be that page as it was read before: it is shown as it is now.
  COrvaneDoc* page = m_manager->GetPage();
  // A modified page is not reloaded, since that would throw away the user's changes, and a page
  // without a path has no file to match.
  if (page && !page->IsModified() && !page->GetPath().empty() && IsSamePage(page->GetPath(), path))
    page->LoadPage(page->GetPath());
  return true;
}

// The source stays when the user cancels the prompt, when the page is not modified after the
// restore, or when Write fails.
void PageRecovery::Take(const wxString& path, const std::optional<FileStamp>& stamp, const std::string& utf8,
                        const std::function<void()>& discardSource) {
  COrvaneDoc* page = m_manager->GetPage();
  if (!page || !page->OnSaveModified()) return;
  page->RestoreUnsavedText(path, stamp, utf8);
  // The text is in this instance's own recovery file before what it came from goes.
  if (page->IsModified() && Write()) discardSource();
}

}  // namespace velmora::ui

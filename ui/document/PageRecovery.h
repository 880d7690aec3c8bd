// The session's safety net: while the page is modified, its text is kept in this instance's
// recovery file (platform/RecoveryFile.h), brought up to date at each tick of the preview timer;
// the file goes when the page stops being modified (saved, opened, emptied, changes dropped) and
// when the program ends normally. The slot keeps the record of each save into the page's file
// itself while it is under way. At start, the saves that instances left unfinished are offered
// to be finished, then the unsaved pages of instances that ended without saving are offered
// back. A recovery folder that is not the user's own is not used at all, and the user is told
// why, once.
#pragma once

#include <wx/event.h>
#include <wx/weakref.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/RecoveryFile.h"

class wxTimerEvent;
class wxWindow;

namespace velmora::ui {

class PageDocManager;
class PageEditor;

class PageRecovery : public wxEvtHandler {
 public:
  // Takes a slot in the folder `directory` (normally recovery::RecoveryDirectory()) and follows
  // the manager's page and the preview timer of `frame` (the parent of its dialogs) from now on.
  PageRecovery(wxWindow* frame, PageDocManager* manager, std::string directory);
  // A normal end: the recovery file goes, unless KeepForNextStart was called.
  ~PageRecovery() override;
  PageRecovery(const PageRecovery&) = delete;
  PageRecovery& operator=(const PageRecovery&) = delete;

  // Writes the page when it is modified and changed since the last write; removes the file
  // when the page is not modified. Cheap when nothing changed.
  void Update();
  // Writes the modified page now and keeps the file for the next start, whatever happens to the
  // page from now on: the program is about to end without asking (a signal).
  void KeepForNextStart();

  // Offers the unfinished saves, then the unsaved pages, that instances which ended left, newest
  // first, one after another until one is taken into the window (the others wait for the next
  // start) or the user puts them off. Nothing is deleted without the user's answer, but for a
  // recovery file that holds exactly the text of a save just finished. A folder that is not
  // used is said here instead.
  void OfferAbandoned();

  // This instance's recovery file; empty when no slot could be had.
  std::string FilePath() const { return m_slot ? m_slot->FilePath() : std::string(); }

  // A save that an ended instance left unfinished, finished at this start.
  struct CompletedSave {
    std::string pagePath;
    std::string text;
  };

 private:
  void OnTimer(wxTimerEvent& event);
  // The editor of the page's view; null once the frame is gone.
  PageEditor* Editor() const;
  void PageNoLongerModified();
  // Writes the page; false (after telling the user once) when it cannot be written.
  bool Write();
  // Offers the saves that ended instances left unfinished, newest first; those finished go into
  // `completed`. False when the offers stop here (one was taken into the window or put off).
  bool OfferUnfinishedSaves(std::vector<CompletedSave>& completed);
  // Writes the save's new text into its page; false (after telling the user) when that failed.
  bool Complete(recovery::UnfinishedSave& save);
  // Puts `utf8` into the window after the save prompt: into the page at `path` (`stamp` the file
  // as the text's instance knew it), or as a new page when `path` is empty. Once this instance's
  // own recovery file holds it, `discardSource` removes what it came from.
  void Take(const wxString& path, const std::optional<FileStamp>& stamp, const std::string& utf8,
            const std::function<void()>& discardSource);
  // Tells, the first time only, why the folder is not used; false when it is not refused.
  bool TellFolderRefused();

  wxWeakRef<wxWindow> m_frame;
  PageDocManager* m_manager;
  std::string m_directory;
  PrivateFolder m_folder;
  std::optional<recovery::RecoverySlot> m_slot;
  bool m_written = false;
  unsigned long long m_writtenChangeCount = 0;
  std::string m_writtenPath;
  bool m_keep = false;
  bool m_toldNotWritten = false;
  bool m_toldFolderRefused = false;
};

}  // namespace velmora::ui

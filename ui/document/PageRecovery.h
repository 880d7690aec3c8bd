// The session's safety net: while the page is modified, its text is kept in this instance's
// recovery file (platform/RecoveryFile.h), brought up to date at each tick of the preview timer;
// the file goes when the page stops being modified (saved, opened, emptied, changes dropped) and
// when the program ends normally. At start, the unsaved pages of instances that ended without
// saving are offered back. A recovery folder that is not the user's own is not used at all, and
// the user is told why, once.
#pragma once

#include <wx/event.h>
#include <wx/weakref.h>

#include <optional>
#include <string>

#include "platform/RecoveryFile.h"
#include "ui/frame/MainFrame.h"

class wxTimerEvent;

namespace velmora::ui {

class PageDocManager;

class PageRecovery : public wxEvtHandler {
 public:
  // Takes a slot in the folder `directory` (normally recovery::RecoveryDirectory()) and follows
  // the manager's page and the frame's preview timer from now on.
  PageRecovery(CMainFrame* frame, PageDocManager* manager, std::string directory);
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

  // Offers the unsaved pages that instances which ended left, newest first, one after another
  // until one is taken into the window (the others wait for the next start) or the user puts
  // them off. Nothing is deleted without the user's answer. A folder that is not used is said
  // here instead.
  void OfferAbandoned();

  // This instance's recovery file; empty when no slot could be had.
  std::string FilePath() const { return m_slot ? m_slot->FilePath() : std::string(); }

 private:
  void OnTimer(wxTimerEvent& event);
  void PageNoLongerModified();
  // Writes the page; false (after telling the user once) when it cannot be written.
  bool Write();
  // Takes `recovery` into the window as the answer says; false when it stays where it is.
  bool Take(recovery::AbandonedRecovery& recovery, bool asNewPage);
  // Tells, the first time only, why the folder is not used; false when it is not refused.
  bool TellFolderRefused();

  wxWeakRef<CMainFrame> m_frame;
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

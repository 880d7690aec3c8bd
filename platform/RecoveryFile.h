// Recovery files: the unsaved text of a page, written by its instance while the page is modified,
// so that a crash, a kill or a logout does not lose it.
//
// They live in the recovery folder, a private folder of the user's own (platform/PrivateFolder.h):
// another user's folder, or a symbolic link in its place, is not used at all. Each running
// instance holds a slot there: a lock file "<id>.lock", locked for as long as the instance runs,
// and beside it, while its page is modified, the recovery file "<id>.recovery" (mode 0600,
// replaced whole at each write), and, while a save writes into a page itself, the record of that
// save "<id>.saving" (which page, from which hidden copy). A start finds the recovery files and
// the records whose lock nobody holds: their instance has ended without saving, or in the middle
// of a save. Only the user's own files are read, offered or removed.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileLock.h"
#include "platform/FileResult.h"
#include "platform/PrivateFolder.h"
#include "platform/RecoveryFormat.h"

namespace velmora::recovery {

// $XDG_STATE_HOME/velmora, or ~/.local/state/velmora when it is not set (or not absolute);
// %LOCALAPPDATA%\velmora on Windows; empty when none is known.
std::string RecoveryDirectory();

// This instance's slot. Its recovery file stays when the slot goes, unless removed before. As the
// journal of the saves in place, it keeps the record of each while it is under way.
class RecoverySlot : public InPlaceSaveJournal {
 public:
  // A new locked slot in `folder`; nothing when the folder is not open or cannot be written.
  static std::optional<RecoverySlot> Create(const PrivateFolder& folder);

  // Replaces the recovery file by `page`, as one whole.
  FileError Write(const RecoveredPage& page);
  // Removes the recovery file, when there is one.
  void RemoveFile();
  std::string FilePath() const { return m_folder.PathOf(m_id + ".recovery"); }

  // The record of a save in place, written whole and flushed, and removed when the save is over.
  void Begin(const std::string& page, const std::string& copy) override;
  void End() override;

  // Lets go of the lock and removes the lock file when neither a recovery file nor a record is
  // left, so that a later start finds only what matters.
  ~RecoverySlot() override;
  RecoverySlot(RecoverySlot&& other) noexcept;
  RecoverySlot& operator=(RecoverySlot&& other) noexcept;

 private:
  RecoverySlot(PrivateFolder folder, FileLock lock, std::string id)
      : m_folder(std::move(folder)), m_lock(std::move(lock)), m_id(std::move(id)) {}
  void Release();

  PrivateFolder m_folder;
  std::optional<FileLock> m_lock;
  std::string m_id;
};

// A recovery file that an instance which no longer runs left behind. While this object lives it
// holds that instance's lock, so no other start offers the same file meanwhile.
class AbandonedRecovery {
 public:
  // The abandoned recovery files of `folder`, newest first; lock files left without a recovery
  // file are removed on the way. Files that cannot be read, and files that are not the user's
  // own, are skipped (and kept).
  static std::vector<AbandonedRecovery> Find(const PrivateFolder& folder);

  const RecoveredPage& Page() const { return m_page; }
  std::string FilePath() const { return m_folder.PathOf(m_name); }
  // When the recovery file was last written.
  std::time_t WrittenAt() const { return m_writtenAt; }
  // Removes the recovery file and its lock file.
  void Discard();

 private:
  AbandonedRecovery(PrivateFolder folder, std::optional<FileLock> lock, std::string name, RecoveredPage page,
                    std::time_t writtenAt)
      : m_folder(std::move(folder)),
        m_lock(std::move(lock)),
        m_name(std::move(name)),
        m_page(std::move(page)),
        m_writtenAt(writtenAt) {}

  PrivateFolder m_folder;
  std::optional<FileLock> m_lock;  // none when the lock file was missing
  std::string m_name;
  RecoveredPage m_page;
  std::time_t m_writtenAt;
};

// A save into a page itself that an instance which no longer runs left unfinished: the page may
// hold a part of its new text and a part of its old one, while all of the new text is in the
// hidden copy beside it. While this object lives it holds that instance's lock.
class UnfinishedSave {
 public:
  // The unfinished saves of `folder`, newest first. A record is removed on the way when its save
  // got as far as it matters: its copy is gone, or the page holds exactly the copy's text (the
  // copy goes too). Records whose copy is not the page's hidden file beside it, cannot be read,
  // or is not the user's own, are skipped (and kept).
  static std::vector<UnfinishedSave> Find(const PrivateFolder& folder);

  const std::string& PagePath() const { return m_record.pagePath; }
  // The page's new text, as the copy holds it.
  const std::string& NewText() const { return m_newText; }
  // When the save began.
  std::time_t WrittenAt() const { return m_writtenAt; }
  // Finishes the save: the new text written into the page as SaveFile writes it (`journal` told
  // of this save), then the copy and the record go. On failure everything stays as it was; a
  // symbolic link at the page's name now is AccessDenied (the save was writing the file itself).
  SaveResult Complete(InPlaceSaveJournal* journal);
  // Removes the copy and the record: the new text has been taken elsewhere.
  void Discard();

 private:
  UnfinishedSave(PrivateFolder folder, std::optional<FileLock> lock, std::string id, SaveInPlaceRecord record,
                 std::string newText, std::time_t writtenAt)
      : m_folder(std::move(folder)),
        m_lock(std::move(lock)),
        m_id(std::move(id)),
        m_record(std::move(record)),
        m_newText(std::move(newText)),
        m_writtenAt(writtenAt) {}

  PrivateFolder m_folder;
  std::optional<FileLock> m_lock;  // none when the lock file was missing
  std::string m_id;
  SaveInPlaceRecord m_record;
  std::string m_newText;
  std::time_t m_writtenAt;
};

}  // namespace velmora::recovery

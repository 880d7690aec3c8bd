// Recovery files: the unsaved text of a page, written by its instance while the page is modified,
// so that a crash, a kill or a logout does not lose it.
//
// Each running instance holds a slot in the recovery directory: a lock file "<id>.lock", locked
// for as long as the instance runs, and beside it, while its page is modified, the recovery file
// "<id>.recovery" (mode 0600, replaced whole at each write). A start finds the recovery files
// whose lock nobody holds: their instance has ended without saving.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileLock.h"
#include "platform/FileResult.h"
#include "platform/PageFile.h"

namespace velmora::recovery {

// $XDG_STATE_HOME/velmora, or ~/.local/state/velmora when it is not set (or not absolute);
// %LOCALAPPDATA%\velmora on Windows; empty when none is known.
std::string RecoveryDirectory();

// What a recovery file holds.
struct RecoveredPage {
  std::string pagePath;             // the page's file; empty for a page never saved
  std::optional<FileStamp> stamp;   // the file as the page last read or wrote it
  std::string bytes;                // the page as code page 932 bytes, exactly
  // The editor's text (UTF-8) when it holds characters that code page 932 cannot hold, which
  // `bytes` shows as '?'; empty otherwise.
  std::string text;
  bool operator==(const RecoveredPage&) const = default;
};

// The file's content for `page`: a first line naming the format, a line per field with its
// length, then the field's bytes; the page's bytes come last, unchanged.
std::string FormatRecoveryFile(const RecoveredPage& page);
// The page of a recovery file's content; nothing when it is not one (or is cut short).
std::optional<RecoveredPage> ParseRecoveryFile(std::string_view content);

// This instance's slot. Its recovery file stays when the slot goes, unless removed before.
class RecoverySlot {
 public:
  // Makes the directory (0700) when missing and a new locked slot in it; nothing when the
  // directory cannot be written.
  static std::optional<RecoverySlot> Create(const std::string& directory);

  // Replaces the recovery file by `page`, as one whole.
  FileError Write(const RecoveredPage& page);
  // Removes the recovery file, when there is one.
  void RemoveFile();
  const std::string& FilePath() const { return m_filePath; }

  // Lets go of the lock and removes the lock file when no recovery file is left, so that a
  // later start finds only what matters.
  ~RecoverySlot();
  RecoverySlot(RecoverySlot&& other) noexcept;
  RecoverySlot& operator=(RecoverySlot&& other) noexcept;

 private:
  RecoverySlot(FileLock lock, std::string filePath) : m_lock(std::move(lock)), m_filePath(std::move(filePath)) {}
  void Release();

  std::optional<FileLock> m_lock;
  std::string m_filePath;
};

// A recovery file that an instance which no longer runs left behind. While this object lives it
// holds that instance's lock, so no other start offers the same file meanwhile.
class AbandonedRecovery {
 public:
  // The abandoned recovery files of `directory`, newest first; lock files left without a
  // recovery file are removed on the way. Files that cannot be read are skipped (and kept).
  static std::vector<AbandonedRecovery> Find(const std::string& directory);

  const RecoveredPage& Page() const { return m_page; }
  const std::string& FilePath() const { return m_filePath; }
  // When the recovery file was last written.
  std::time_t WrittenAt() const { return m_writtenAt; }
  // Removes the recovery file and its lock file.
  void Discard();

 private:
  AbandonedRecovery(std::optional<FileLock> lock, std::string filePath, RecoveredPage page, std::time_t writtenAt)
      : m_lock(std::move(lock)), m_filePath(std::move(filePath)), m_page(std::move(page)), m_writtenAt(writtenAt) {}

  std::optional<FileLock> m_lock;  // none when the lock file was missing
  std::string m_filePath;
  RecoveredPage m_page;
  std::time_t m_writtenAt;
};

}  // namespace velmora::recovery

// What every system's form of the page files (PageFile.cpp) shares: the test hooks that are set,
// whole reads and writes, and a save into the page itself (its turn, its journal record, its
// writes in their order). Not for use outside platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/PageFile.h"

namespace velmora::page_file {

// The hooks the tests put in (test_hooks in PageFile.h); nullptr for the system's own.
test_hooks::WriteFunction WriteHook();
test_hooks::ReadFunction ReadHook();
test_hooks::ReserveFunction ReserveHook();

// Reads the open file `fd`, `expected` bytes long when opened, to its end through `read` (the
// system's read with the test hook in front): longer than `maxBytes` is TooLarge, shorter than
// `expected` EndOfFile (it was cut while it was read).
using ReadFunction = ssize_t (*)(int fd, void* data, std::size_t size);
PageReadResult ReadToTheEnd(int fd, std::size_t expected, std::size_t maxBytes, ReadFunction read);

// Writes all of `bytes` at the file's position through `write` (the system's write with the test
// hook in front), going on after a partial write or a signal.
using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
FileError WriteWhole(int fd, std::string_view bytes, WriteFunction write);

// What a system does to an open page for a save into the page itself; each says its failure.
struct OpenPageCalls {
  WriteFunction write;
  // Reserves room for `length` bytes without changing the file's length: 0, or -1 with errno
  // set (ENOSPC for a full disk, EOPNOTSUPP where the file system cannot).
  int (*reserve)(int fd, std::int64_t length);
  FileError (*seek)(int fd, std::int64_t offset);
  // Cuts or extends the file to `length` bytes.
  FileError (*resize)(int fd, std::int64_t length);
  // Puts what was written on the disk.
  FileError (*flush)(int fd);
};

// Writes `bytes` over the open page of `oldSize` bytes and flushes it. Room for all of it is made
// first, so that a full disk fails with the page as it was: the file system reserves it where it
// can; where it cannot (ext2, FAT, some network and FUSE file systems) the part beyond the old end
// is written first, and cut off again when it does not fit. `changed` tells a failure after which
// the page may not be as it was.
FileError WriteOverPage(int fd, std::string_view bytes, std::int64_t oldSize, const OpenPageCalls& calls,
                        bool& changed);

// What one try for the page's lock gave.
enum class TurnTry { Taken, HeldByAnother, NoLocks };

// One save into a page at a time: two instances writing the same page together would leave it a
// mix of both texts, each sure it had saved. Tries `lock` (the page's lock, without waiting)
// while another save holds it; one that does not let go within ten seconds fails this save with
// SharingViolation and the page as it was. Where the file system has no locks the save goes on.
FileError WaitForTurn(const std::function<TurnTry()>& lock);

// The journal's record of one save in place, from before the page's first byte changes to the
// end of the save.
class JournalEntry {
 public:
  JournalEntry(InPlaceSaveJournal* journal, const std::string& page, const std::string& copy) : m_journal(journal) {
    if (m_journal) m_journal->Begin(page, copy);
  }
  ~JournalEntry() {
    if (m_journal) m_journal->End();
  }
  JournalEntry(const JournalEntry&) = delete;
  JournalEntry& operator=(const JournalEntry&) = delete;

 private:
  InPlaceSaveJournal* m_journal;
};

}  // namespace velmora::page_file

// What every system's form of the page files (PageFile.cpp) shares: the test hooks that are set,
// the read to the end, and a save in place's turn and journal record. Not for use outside platform/.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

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

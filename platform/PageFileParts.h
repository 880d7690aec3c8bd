// What every system's form of the page files (PageFile.cpp) shares: the test hooks that are set,
// and the journal's record of one save in place. Not for use outside platform/.
#pragma once

#include <cstddef>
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

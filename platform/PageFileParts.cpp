/*
 * The steps of whole reads, whole writes and saves in place that do not depend on the system,
 * whose calls come in as function pointers. WriteOverPage lets MakeRoom secure the space first;
 * its `grown` answer decides how much text is left to write before the length is set and the page
 * flushed. WaitForTurn stands apart: a caller takes its turn before it starts to write. The hook
 * pointers are the state kept here between calls.
 */
#include "platform/PageFileParts.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace velmora {
namespace {

// Plain pointers without locking: a test sets them while no other thread reads or saves.
test_hooks::WriteFunction g_writeFunction = nullptr;
test_hooks::ReadFunction g_readFunction = nullptr;
test_hooks::ReserveFunction g_reserveFunction = nullptr;

}  // namespace

namespace page_file {

test_hooks::WriteFunction WriteHook() { return g_writeFunction; }
test_hooks::ReadFunction ReadHook() { return g_readFunction; }
test_hooks::ReserveFunction ReserveHook() { return g_reserveFunction; }

PageReadResult ReadToTheEnd(int fd, std::size_t expected, std::size_t maxBytes, ReadFunction read) {
  PageReadResult result;
  std::string bytes(expected, '\0');
  std::size_t got = 0;
  while (result.error == FileError::None) {
    // Filling the buffer does not prove the end, only a read of 0 does. An empty file comes here
    // at once, since asking for 0 bytes would also give 0.
    if (got == bytes.size()) {
      // The file may have grown since it was measured: take the rest, up to the limit.
      if (bytes.size() > maxBytes) {
        result.error = FileError::TooLarge;
        break;
      }
      bytes.resize(bytes.size() + 4096);
    }
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno != EINTR) result.error = FileErrorFromErrno(errno);
      // An errno that maps to None must still end the loop, or a failing read would be repeated
      // forever.
      if (errno != EINTR && result.error == FileError::None) result.error = FileError::Generic;
    } else if (n == 0) {
      if (got < expected) result.error = FileError::EndOfFile;
      break;
    } else {
      got += static_cast<std::size_t>(n);
    }
  }
  // The end can come inside the extra 4096 bytes: with a limit of 1000 and 990 expected, a file
  // grown to 1010 ends in a buffer of 5086 and is caught here.
  if (result.error == FileError::None && got > maxBytes) result.error = FileError::TooLarge;
  if (result.error == FileError::None) {
    bytes.resize(got);
    result.bytes = std::move(bytes);
  }
  return result;
}

FileError WriteWhole(int fd, std::string_view bytes, WriteFunction write) {
  const char* data = bytes.data();
  std::size_t remaining = bytes.size();
  while (remaining > 0) {
    const ssize_t n = write(fd, data, remaining);
    if (n < 0) {
      if (errno == EINTR) continue;
      const FileError error = FileErrorFromErrno(errno);
      return error == FileError::None ? FileError::Generic : error;
    }
    // No progress and no errno: going on could loop forever.
    if (n == 0) return FileError::Generic;
    data += n;
    remaining -= static_cast<std::size_t>(n);
  }
  return FileError::None;
}

namespace {

// Room for all of `bytes` in the page of `oldSize` bytes (WriteOverPage); `grown` when the part
// beyond the old end is written already.
FileError MakeRoom(int fd, std::string_view bytes, std::int64_t oldSize, const OpenPageCalls& calls, bool& grown,
                   bool& changed) {
  grown = changed = false;
  const std::int64_t newSize = static_cast<std::int64_t>(bytes.size());
  if (newSize == 0 || calls.reserve(fd, newSize) == 0) return FileError::None;
  if (FileErrorFromErrno(errno) == FileError::DiskFull) return FileError::DiskFull;
  // The new text fits within the old length, so nothing has to be added beyond the end.
  if (newSize <= oldSize) return FileError::None;
  if (const FileError error = calls.seek(fd, oldSize); error != FileError::None) return error;
  // With 100 old bytes and 250 new ones, bytes 100 to 249 go in here and the old 100 stay
  // untouched until WriteOverPage writes them.
  const FileError error = WriteWhole(fd, bytes.substr(static_cast<std::size_t>(oldSize)), calls.write);
  if (error == FileError::None) {
    grown = true;
  } else if (calls.resize(fd, oldSize) != FileError::None) {
    // Only a failed cut leaves the page longer than it was; after a successful one it counts as
    // unchanged.
    changed = true;
  }
  return error;
}

}  // namespace

FileError WriteOverPage(int fd, std::string_view bytes, std::int64_t oldSize, const OpenPageCalls& calls,
                        bool& changed) {
  bool grown = false;
  FileError error = MakeRoom(fd, bytes, oldSize, calls, grown, changed);
  if (error != FileError::None) return error;
  // Set before the first overwrite, so every later failure, even of the seek, counts as a possibly
  // altered page.
  changed = true;
  error = calls.seek(fd, 0);
  // What MakeRoom wrote beyond the old end is in place already.
  if (error == FileError::None)
    error = WriteWhole(fd, grown ? bytes.substr(0, static_cast<std::size_t>(oldSize)) : bytes, calls.write);
  // Cuts off what is left of a longer old text: 100 bytes written over 250 would otherwise keep
  // the last 150.
  if (error == FileError::None) error = calls.resize(fd, static_cast<std::int64_t>(bytes.size()));
  if (error == FileError::None) error = calls.flush(fd);
  return error;
}

// The time is counted in sleeps, not read from a clock: up to 1001 tries with 1000 pauses between
// them, so slow tries lengthen the wait. `lock` must not block, and NoLocks ends the wait just as
// Taken does.
FileError WaitForTurn(const std::function<TurnTry()>& lock) {
  constexpr auto kLongestWait = std::chrono::seconds(10);
  constexpr auto kPoll = std::chrono::milliseconds(10);
  for (auto waited = std::chrono::milliseconds(0);; waited += kPoll) {
    const TurnTry tried = lock();
    if (tried != TurnTry::HeldByAnother) return FileError::None;
    if (waited >= kLongestWait) return FileError::SharingViolation;
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace page_file

// Times are compared to the nanosecond, so a rewrite of equal length within the same second can
// still show.
bool FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

namespace test_hooks {

WriteFunction SetWriteFunctionForTesting(WriteFunction function) {
  const WriteFunction previous = g_writeFunction;
  g_writeFunction = function;
  return previous;
}

ReadFunction SetReadFunctionForTesting(ReadFunction function) {
  const ReadFunction previous = g_readFunction;
  g_readFunction = function;
  return previous;
}

ReserveFunction SetReserveFunctionForTesting(ReserveFunction function) {
  const ReserveFunction previous = g_reserveFunction;
  g_reserveFunction = function;
  return previous;
}

}  // namespace test_hooks

}  // namespace velmora

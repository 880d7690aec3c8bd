// Page files: read as raw bytes up to the editor's limit, saved without ever damaging the old
// file (a new file beside it, flushed, then renamed into place or copied into it) and keeping
// its mode, owner, extended attributes, ACL and hard links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/FileResult.h"

namespace velmora {

// The largest page file that is loaded, and the text limit of the editor.
inline constexpr std::size_t kMaxPageBytes = 1048575;

struct PageReadResult {
  FileError error = FileError::None;
  std::string bytes;
};

// The whole file as raw bytes. A file longer than `maxBytes` is TooLarge (and not read through);
// one that ends before the length it had when opened is EndOfFile. Only regular files are read:
// a directory, a pipe or a device is AccessDenied.
PageReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes);

// ReadFileBytes with the editor's limit.
PageReadResult ReadPageFile(const std::string& path);

// ReadFileBytes of a file that the program wrote for itself: the user's own regular file with one
// name, that nobody else may write, not reached through a final symbolic link; AccessDenied for
// anything else.
PageReadResult ReadOwnFileBytes(const std::string& path, std::size_t maxBytes);
// Removes `path` when it is such a file of the user's own; a link or any other file stays.
void RemoveOwnFile(const std::string& path);

struct SaveResult {
  FileError error = FileError::None;
  // Set only when the new text could not be written completely into the old file in place: the
  // temporary file beside it that holds all of the new text, left for the user.
  std::string keptCopy;
};

// Told of each save that writes into the page itself (see SaveFile), so that one cut short by the
// end of the program can be finished at the next start.
class InPlaceSaveJournal {
 public:
  virtual ~InPlaceSaveJournal() = default;
  // Before the first byte of `page` changes, with all of its new text flushed in `copy`: records
  // that `page` is being written from `copy`, durably. The save goes on whatever this gives.
  virtual void Begin(const std::string& page, const std::string& copy) = 0;
  // The save is over: the page holds the new text, or the failure is being told.
  virtual void End() = 0;
};

// Saves `bytes` as the file `path` without losing what the file had. The new text is written to
// a temporary file beside it and flushed first, so that a full disk or any other failure up to
// there leaves the old file exactly as it was and no temporary file behind. Then:
// - normally the temporary file takes the old file's mode, owner and group (where allowed) and
//   extended attributes, its POSIX ACL included, and is renamed over it;
// - a file with more than one name (a hard link), or one whose ACL the new file cannot carry
//   (the user may set neither it nor the owner it belongs to), is written in place instead:
//   one such save into a page at a time (another instance's waited for), `journal` told
//   first, room made for the new length (a full disk fails with the old file whole, on every
//   file system), the new text copied into the old file and flushed, and the temporary file
//   removed after that. When the copy fails, the temporary file is kept and
//   named in `keptCopy`.
// A new file gets `newFileMode` less the umask (by default the user's default mode). A symbolic
// link stays a link: the file it points to is saved.
SaveResult SaveFile(const std::string& path, std::string_view bytes, mode_t newFileMode = 0666,
                    InPlaceSaveJournal* journal = nullptr);

// SaveFile for files whose text can be made again (the profile, the preview file, the recovery
// file): the error alone.
FileError WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode = 0666);

// What a new file's write does with a file already under its name: replaces it (a file of the
// program's own), or leaves it and fails with FileError::Exists (a file of an export, whose
// folder someone else may be writing to as well).
enum class IfFileExists { Replace, Refuse };

// Writes `bytes` as the file `path`, one the caller makes anew (a page of an export, the preview
// file): into a temporary file beside it, renamed into place once all of it is written, so that no
// one ever finds part of it under its name, not even when the write fails or the program is
// stopped. Not flushed: what such a file holds can be written again. A new file gets
// `newFileMode` less the umask.
FileError WriteNewFile(const std::string& path, std::string_view bytes, IfFileExists existing,
                       mode_t newFileMode = 0666);

// Copies the regular file `from` to the new file `to` in the same way, whatever its length.
FileError CopyToNewFile(const std::string& from, const std::string& to, IfFileExists existing);

// Flushes the folder's entries (the files renamed into it) to the disk, as far as it can: once,
// after the last of the files WriteNewFile wrote there, where they should outlast a crash.
void FlushFolder(const std::string& folder);

// What a file looked like at one moment: which file it was, its length and when it was last
// written. Another program that writes the file, or replaces it, changes the stamp.
struct FileStamp {
  std::uint64_t device = 0;  // the device, or on Windows the volume's serial number
  std::uint64_t inode = 0;   // the inode, or on Windows the file's index on its volume
  std::int64_t size = 0;
  timespec modified{};
  bool operator==(const FileStamp& other) const;
};

// The stamp of the file at `path` as it is now; none when it cannot be looked at.
std::optional<FileStamp> ReadFileStamp(const std::string& path);

// Whether saving may replace the file at `path`: it exists, carries a write permission for
// someone (none at all is a read-only file, even for root) and this user may write it.
bool IsWritableFile(const std::string& path);

// Whether two paths reach the same file (the same device and inode).
bool IsSameFile(const std::string& a, const std::string& b);

namespace test_hooks {

// The write(2) that saving uses and the read(2) that reading uses. Tests put their own in to
// make a save fail part way (a full disk) or a file end early; nullptr restores the system's.
// Each returns the one it replaces.
using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
WriteFunction SetWriteFunctionForTesting(WriteFunction function);
using ReadFunction = ssize_t (*)(int fd, void* data, std::size_t size);
ReadFunction SetReadFunctionForTesting(ReadFunction function);
// The reservation of room in a page written in place: fallocate(2) keeping the size, 0 or -1 with
// errno (EOPNOTSUPP where the file system has none).
using ReserveFunction = int (*)(int fd, off_t length);
ReserveFunction SetReserveFunctionForTesting(ReserveFunction function);

}  // namespace test_hooks

}  // namespace velmora

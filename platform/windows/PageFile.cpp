#include "platform/PageFile.h"

#include <windows.h>
#include <io.h>

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/PageFileParts.h"
#include "platform/TempFileName.h"
#include "platform/windows/FileDescriptor.h"
#include "platform/windows/UserAccess.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"

namespace velmora {
namespace {

using windows::CloseDescriptor;
using windows::HandleOf;
using windows::OpenDescriptor;
using windows::Wide;
using windows::WriteAll;

using page_file::JournalEntry;

// Writes and reads in pieces the C library takes (its counts are 32-bit).
constexpr std::size_t kLargestPiece = 1u << 30;

ssize_t WriteSome(int fd, const void* data, std::size_t size) {
  if (size > kLargestPiece) size = kLargestPiece;
  return page_file::WriteHook() ? page_file::WriteHook()(fd, data, size) : _write(fd, data, static_cast<unsigned>(size));
}

ssize_t ReadSome(int fd, void* data, std::size_t size) {
  if (size > kLargestPiece) size = kLargestPiece;
  return page_file::ReadHook() ? page_file::ReadHook()(fd, data, size) : _read(fd, data, static_cast<unsigned>(size));
}

struct FileInfo {
  BY_HANDLE_FILE_INFORMATION info{};
  bool found = false;
  FileError error = FileError::None;
};

// What the file at `path` is, its links followed; `error` is set when it exists but cannot be
// looked at.
FileInfo LookAt(const std::string& path) {
  FileInfo result;
  FileError error = FileError::None;
  // Backup semantics open folders too, so that a folder is told apart from a missing file.
  const int fd = OpenDescriptor(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
  if (fd < 0) {
    if (error != FileError::NotFound) result.error = error;
    return result;
  }
  result.found = GetFileInformationByHandle(HandleOf(fd), &result.info) != 0;
  if (!result.found) result.error = windows::LastFileError();
  CloseDescriptor(fd);
  return result;
}

std::uint64_t FileIndex(const BY_HANDLE_FILE_INFORMATION& info) {
  return (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// The file that a save to `path` writes: links (symbolic links, junctions on the way) followed
// to their end, so that a link stays a link and its target gets the new bytes. A file that
// does not exist yet is `path` itself.
FileError FinalPath(const std::string& path, std::string& target) {
  FileError error = FileError::None;
  const int fd = OpenDescriptor(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
  if (fd < 0) {
    if (error != FileError::NotFound) return error;
    target = path;
    return FileError::None;
  }
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(HandleOf(fd), buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  if (length >= buffer.size()) {
    buffer.resize(length + 1);
    length = GetFinalPathNameByHandleW(HandleOf(fd), buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  }
  CloseDescriptor(fd);
  if (length == 0 || length >= buffer.size()) {
    // The system cannot name the file's end: saved by the name given.
    target = path;
    return FileError::None;
  }
  buffer.resize(length);
  // "\\?\C:\..." and "\\?\UNC\server\share\..." back to the names the user knows.
  if (buffer.starts_with(L"\\\\?\\UNC\\")) {
    buffer = L"\\\\" + buffer.substr(8);
  } else if (buffer.starts_with(L"\\\\?\\")) {
    buffer = buffer.substr(4);
  }
  target = windows::Utf8(buffer);
  return FileError::None;
}

// A new name for the new file beside `target`, hidden by its attribute (and by its leading dot
// for the tools that hide such names). Long names are shortened so that the temporary name still
// fits the file system's limit.
std::string TemporaryNameFor(const std::string& target) {
  return JoinPath(FolderOfPath(target), HiddenTemporaryName(NameOfPath(target).substr(0, 100)));
}

// The new file beside the one a save replaces: hidden, written through to the disk, and removed
// again unless the save keeps it.
struct TemporaryFile {
  std::string path;
  int fd = -1;

  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { Discard(); }

  // `flags`: FILE_FLAG_WRITE_THROUGH for a file that must be on the disk before it is used.
  FileError Create(const std::string& target, DWORD flags) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      path = TemporaryNameFor(target);
      FileError error = FileError::None;
      fd = OpenDescriptor(path, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | flags, error);
      if (fd >= 0) return FileError::None;
      const DWORD why = GetLastError();
      path.clear();
      if (why != ERROR_FILE_EXISTS && why != ERROR_ALREADY_EXISTS) return error;
    }
    return FileError::Generic;
  }
  FileError Flush() { return FlushFileBuffers(HandleOf(fd)) ? FileError::None : windows::LastFileError(); }
  // An ACL of its own for the user alone in place of the folder's when that lets others write it
  // (the file is closed), where the volume keeps ACLs and lets the user set one.
  void KeepPrivate() {
    FileError error = FileError::None;
    const int own = OpenDescriptor(path, READ_CONTROL | WRITE_DAC, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
    if (own < 0) return;
    if (windows::OthersMayWrite(HandleOf(own))) windows::NarrowToUser(HandleOf(own), false);
    CloseDescriptor(own);
  }
  void Close() {
    CloseDescriptor(fd);
    fd = -1;
  }
  // The file stays where it is (moved into place, or kept for the user); forgotten here.
  void Keep() { path.clear(); }
  // Kept for the user, who looks for it by the name a message gives: no longer hidden.
  void KeepVisible() {
    SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    Keep();
  }
  void Discard() {
    if (fd >= 0) Close();
    if (!path.empty()) DeleteFileW(Wide(path).c_str());
    path.clear();
  }
};

int Reserve(int fd, std::int64_t length) {
  if (const test_hooks::ReserveFunction hook = page_file::ReserveHook()) return hook(fd, static_cast<off_t>(length));
  FILE_ALLOCATION_INFO room{};
  room.AllocationSize.QuadPart = length;
  if (SetFileInformationByHandle(HandleOf(fd), FileAllocationInfo, &room, sizeof room)) return 0;
  errno = windows::LastFileError() == FileError::DiskFull ? ENOSPC : EOPNOTSUPP;
  return -1;
}

FileError MoveTo(int fd, std::int64_t offset) {
  LARGE_INTEGER at{};
  at.QuadPart = offset;
  return SetFilePointerEx(HandleOf(fd), at, nullptr, FILE_BEGIN) ? FileError::None : windows::LastFileError();
}

const page_file::OpenPageCalls kOpenPageCalls{
    WriteSome,
    Reserve,
    MoveTo,
    [](int fd, std::int64_t length) {
      const FileError error = MoveTo(fd, length);
      if (error != FileError::None) return error;
      return SetEndOfFile(HandleOf(fd)) ? FileError::None : windows::LastFileError();
    },
    [](int fd) { return FlushFileBuffers(HandleOf(fd)) ? FileError::None : windows::LastFileError(); },
};

// The page's lock for a save in place (page_file::WaitForTurn): one byte far beyond any page's
// end, so that it keeps no reader or writer of the page's bytes out, as LockFileEx would.
page_file::TurnTry TryTurn(HANDLE handle) {
  OVERLAPPED at{};
  at.OffsetHigh = 0x40000000;
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return page_file::TurnTry::Taken;
  const DWORD why = GetLastError();
  return why == ERROR_LOCK_VIOLATION || why == ERROR_IO_PENDING ? page_file::TurnTry::HeldByAnother
                                                                : page_file::TurnTry::NoLocks;
}

// Writes `bytes` into the old file itself, which keeps its every name, attribute and ACL. The
// complete text is already in `temporary`: it is removed once the old file holds all of it, and
// kept (and named in the result) when the copy failed after the old file may have changed.
SaveResult CopyIntoOldFile(const std::string& target, std::string_view bytes, TemporaryFile& temporary,
                           InPlaceSaveJournal* journal) {
  FileError error = FileError::None;
  const int fd = OpenDescriptor(target, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_WRITE_THROUGH, error);
  if (fd < 0) return {error, {}};
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER oldSize{};
  error = page_file::WaitForTurn([handle] { return TryTurn(handle); });
  if (error == FileError::None && !GetFileSizeEx(handle, &oldSize)) error = windows::LastFileError();
  if (error != FileError::None) {
    CloseDescriptor(fd);
    return {error, {}};
  }
  // The copy that the journal names is the user's alone, as the recovery folder's files are (its
  // ACL was the page folder's): the next start offers only such a one.
  temporary.KeepPrivate();
  const JournalEntry entry(journal, target, temporary.path);
  bool changed = false;
  error = page_file::WriteOverPage(fd, bytes, oldSize.QuadPart, kOpenPageCalls, changed);
  CloseDescriptor(fd);
  if (error != FileError::None && !changed) return {error, {}};
  if (error != FileError::None) {
    SaveResult result{error, temporary.path};
    temporary.KeepVisible();
    return result;
  }
  temporary.Discard();
  return {};
}

// Whether a replace that failed with `error` can still be done by writing into the old file:
// another program holds it open without letting it be removed, or the folder may not be
// changed while the file may be written.
bool ReplaceRefused(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED ||
         error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

}  // namespace

PageReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  PageReadResult result;
  const int fd = OpenDescriptor(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, result.error);
  if (fd < 0) return result;
  result = windows::ReadAll(fd, maxBytes);
  CloseDescriptor(fd);
  return result;
}

PageReadResult ReadPageFile(const std::string& path) { return ReadFileBytes(path, kMaxPageBytes); }

PageReadResult ReadOwnFileBytes(const std::string& path, std::size_t maxBytes) {
  FileError error = FileError::None;
  const int fd = OpenDescriptor(path, GENERIC_READ | READ_CONTROL, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
  if (fd < 0) return {error, {}};
  BY_HANDLE_FILE_INFORMATION info{};
  PageReadResult result;
  if (!GetFileInformationByHandle(HandleOf(fd), &info) || !windows::IsOwnFile(HandleOf(fd), info)) {
    result.error = FileError::AccessDenied;
  } else {
    result = windows::ReadAll(fd, maxBytes);
  }
  CloseDescriptor(fd);
  return result;
}

void RemoveOwnFile(const std::string& path) {
  FileError error = FileError::None;
  // Removed through a handle on the name itself, which is never a link's target.
  const int fd = OpenDescriptor(path, DELETE | READ_CONTROL, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
  if (fd < 0) return;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(HandleOf(fd), &info) && windows::IsOwnFile(HandleOf(fd), info)) {
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(HandleOf(fd), FileDispositionInfo, &remove, sizeof remove);
  }
  CloseDescriptor(fd);
}

SaveResult SaveFile(const std::string& path, std::string_view bytes, mode_t, InPlaceSaveJournal* journal) {
  std::string target;
  if (const FileError error = FinalPath(path, target); error != FileError::None) return {error, {}};

  const FileInfo old = LookAt(target);
  if (old.error != FileError::None) return {old.error, {}};
  const bool replacing = old.found;
  bool heldOpen = false;
  if (replacing) {
    // A read-only file stays as it is, as it would with a write in place; so does a folder.
    if (old.info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return {FileError::AccessDenied, {}};
    // A file that another program holds open without letting it be removed cannot be replaced;
    // one it lets be written can still be written in place.
    FileError error = FileError::None;
    int probe = OpenDescriptor(target, GENERIC_WRITE | DELETE, OPEN_EXISTING, 0, error);
    if (probe < 0 && error == FileError::SharingViolation) {
      probe = OpenDescriptor(target, GENERIC_WRITE, OPEN_EXISTING, 0, error);
      heldOpen = probe >= 0;
    }
    if (probe < 0) return {error, {}};
    CloseDescriptor(probe);
  }

  // All of the new text is on disk before the old file is touched: a full disk fails here.
  TemporaryFile temporary;
  if (const FileError error = temporary.Create(target, FILE_FLAG_WRITE_THROUGH); error != FileError::None)
    return {error, {}};
  if (const FileError error = WriteAll(temporary.fd, bytes); error != FileError::None) return {error, {}};
  if (const FileError error = temporary.Flush(); error != FileError::None) return {error, {}};
  temporary.Close();

  // Every name of a page with several must show the new text, which only a write into the file
  // itself gives.
  if (replacing && (old.info.nNumberOfLinks > 1 || heldOpen)) return CopyIntoOldFile(target, bytes, temporary, journal);

  if (replacing) {
    // The replaced file's ACL, owner, creation time, short name and streams pass to the new one.
    if (ReplaceFileW(Wide(target).c_str(), Wide(temporary.path).c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
      temporary.Keep();
      // The attributes are the old file's (not the hidden new file's): a written file is to be
      // archived again.
      const DWORD kept = old.info.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
      SetFileAttributesW(Wide(target).c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);
      return {};
    }
    const DWORD error = GetLastError();
    if (ReplaceRefused(error)) return CopyIntoOldFile(target, bytes, temporary, journal);
    return {windows::FileErrorFromWindowsError(error), {}};
  }
  if (!MoveFileExW(Wide(temporary.path).c_str(), Wide(target).c_str(), MOVEFILE_WRITE_THROUGH))
    return {windows::LastFileError(), {}};
  temporary.Keep();
  // A new page is an ordinary file, not a hidden one.
  SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_NORMAL);
  return {};
}

FileError WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode) {
  return SaveFile(path, bytes, newFileMode).error;
}

// A new file beside `path`, moved to the name once whole.
FileError MoveNewFileInPlace(TemporaryFile& temporary, const std::string& path, IfFileExists existing) {
  temporary.Close();
  if (!MoveFileExW(Wide(temporary.path).c_str(), Wide(path).c_str(),
                   existing == IfFileExists::Replace ? MOVEFILE_REPLACE_EXISTING : 0)) {
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return FileError::Exists;
    return windows::FileErrorFromWindowsError(error);
  }
  temporary.Keep();
  SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  return FileError::None;
}

FileError WriteNewFile(const std::string& path, std::string_view bytes, IfFileExists existing, mode_t) {
  TemporaryFile temporary;
  if (const FileError error = temporary.Create(path, 0); error != FileError::None) return error;
  if (const FileError error = WriteAll(temporary.fd, bytes); error != FileError::None) return error;
  return MoveNewFileInPlace(temporary, path, existing);
}

FileError CopyToNewFile(const std::string& from, const std::string& to, IfFileExists existing) {
  FileError error = FileError::None;
  const int source = OpenDescriptor(from, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, error);
  if (source < 0) return error;
  if (GetFileType(HandleOf(source)) != FILE_TYPE_DISK) error = FileError::AccessDenied;
  TemporaryFile temporary;
  if (error == FileError::None) error = temporary.Create(to, 0);
  std::string buffer(1 << 17, '\0');
  while (error == FileError::None) {
    const ssize_t n = ReadSome(source, buffer.data(), buffer.size());
    if (n < 0) {
      error = FileErrorFromErrno(errno);
      if (error == FileError::None) error = FileError::Generic;
    } else if (n == 0) {
      break;
    } else {
      error = WriteAll(temporary.fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
  }
  CloseDescriptor(source);
  return error == FileError::None ? MoveNewFileInPlace(temporary, to, existing) : error;
}

std::optional<FileStamp> ReadFileStamp(const std::string& path) {
  const FileInfo file = LookAt(path);
  if (!file.found) return std::nullopt;
  ULARGE_INTEGER ticks;
  ticks.LowPart = file.info.ftLastWriteTime.dwLowDateTime;
  ticks.HighPart = file.info.ftLastWriteTime.dwHighDateTime;
  FileStamp stamp;
  stamp.device = file.info.dwVolumeSerialNumber;
  stamp.inode = FileIndex(file.info);
  stamp.size = (static_cast<std::int64_t>(file.info.nFileSizeHigh) << 32) | file.info.nFileSizeLow;
  // 100-nanosecond ticks since 1601.
  stamp.modified.tv_sec = static_cast<std::time_t>(ticks.QuadPart / 10000000ull) - 11644473600ll;
  stamp.modified.tv_nsec = static_cast<long>((ticks.QuadPart % 10000000ull) * 100);
  return stamp;
}

bool IsWritableFile(const std::string& path) {
  const FileInfo file = LookAt(path);
  if (!file.found || (file.info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return false;
  FileError error = FileError::None;
  const int fd = OpenDescriptor(path, GENERIC_WRITE, OPEN_EXISTING, 0, error);
  if (fd < 0) return false;
  CloseDescriptor(fd);
  return true;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  const FileInfo first = LookAt(a);
  const FileInfo second = LookAt(b);
  return first.found && second.found && first.info.dwVolumeSerialNumber == second.info.dwVolumeSerialNumber &&
         FileIndex(first.info) == FileIndex(second.info);
}

namespace windows {

FileError WriteAll(int fd, std::string_view bytes) { return page_file::WriteWhole(fd, bytes, WriteSome); }

PageReadResult ReadAll(int fd, std::size_t maxBytes) {
  PageReadResult result;
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER size{};
  // Only files on a disk: a pipe, a console or a device (NUL, COM1) is no page.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    result.error = FileError::AccessDenied;
    return result;
  }
  if (!GetFileSizeEx(handle, &size)) {
    result.error = LastFileError();
    return result;
  }
  if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
    result.error = FileError::TooLarge;
    return result;
  }
  return page_file::ReadToTheEnd(fd, static_cast<std::size_t>(size.QuadPart), maxBytes, ReadSome);
}

}  // namespace windows

}  // namespace velmora

#include "platform/PrivateFolder.h"

#include <windows.h>

#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/FolderNames.h"
#include "platform/TempFileName.h"
#include "platform/windows/FileDescriptor.h"
#include "platform/windows/UserAccess.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"

namespace velmora {

// The folder held open without letting it be removed or renamed: while it is open, nothing can
// put another folder or a link in its place.
struct PrivateFolder::Handle {
  HANDLE handle;
  explicit Handle(HANDLE folder) : handle(folder) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { CloseHandle(handle); }
};

namespace {

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) || path.starts_with("\\\\");
}

// Opens `path` as itself (a link is not followed) for `access`; -1 when it cannot be opened.
int OpenItself(const std::string& path, DWORD access, DWORD creation, DWORD flags) {
  FileError error = FileError::None;
  return windows::OpenDescriptor(path, access, creation, flags | FILE_FLAG_OPEN_REPARSE_POINT, error);
}

// What the name `path` is, as itself.
bool LookAt(const std::string& path, BY_HANDLE_FILE_INFORMATION& info, bool& ownFile) {
  const int fd = OpenItself(path, READ_CONTROL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (fd < 0) return false;
  const bool looked = GetFileInformationByHandle(windows::HandleOf(fd), &info) != 0;
  ownFile = looked && windows::IsOwnFile(windows::HandleOf(fd), info);
  windows::CloseDescriptor(fd);
  return looked;
}

}  // namespace

namespace windows {

int OpenLocked(const std::string& path, bool ownFileOnly) {
  // A link (a reparse point) is opened as itself and refused, as O_NOFOLLOW refuses one.
  const int fd = OpenItself(path, GENERIC_READ | DELETE | READ_CONTROL, OPEN_EXISTING, 0);
  if (fd < 0) return -1;
  const HANDLE handle = HandleOf(fd);
  OVERLAPPED first{};
  BY_HANDLE_FILE_INFORMATION held{};
  bool sound = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first) &&
               GetFileInformationByHandle(handle, &held) &&
               (held.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
               (!ownFileOnly || windows::IsOwnFile(handle, held));
  if (sound) {
    // Still the file of that name: a rival that took it meanwhile has removed it.
    BY_HANDLE_FILE_INFORMATION now{};
    bool ownFile = false;
    sound = LookAt(path, now, ownFile) && now.dwVolumeSerialNumber == held.dwVolumeSerialNumber &&
            now.nFileIndexHigh == held.nFileIndexHigh && now.nFileIndexLow == held.nFileIndexLow;
  }
  if (!sound) {
    CloseDescriptor(fd);
    return -1;
  }
  return fd;
}

}  // namespace windows

PrivateFolder PrivateFolder::Open(const std::string& path) {
  if (!IsAbsolute(path)) return PrivateFolder(path, FolderRefusal::NotMade, nullptr);
  MakeFolders(path);
  // Not shared for removal: while it is open, nothing can be renamed into its place.
  const auto open = [&](DWORD access) {
    return CreateFileW(windows::Wide(path).c_str(), FILE_LIST_DIRECTORY | READ_CONTROL | access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  };
  // The right to narrow its ACL, which only its owner has; someone else's is refused below.
  HANDLE folder = open(WRITE_DAC);
  const bool mayNarrow = folder != INVALID_HANDLE_VALUE;
  if (!mayNarrow) folder = open(0);
  if (folder == INVALID_HANDLE_VALUE) {
    const DWORD attributes = GetFileAttributesW(windows::Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PrivateFolder(path, FolderRefusal::NotMade, nullptr);
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PrivateFolder(path, FolderRefusal::SymbolicLink, nullptr);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return PrivateFolder(path, FolderRefusal::NotAFolder, nullptr);
    return PrivateFolder(path, FolderRefusal::NotMade, nullptr);
  }
  auto handle = std::make_shared<const Handle>(folder);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder, &info)) return PrivateFolder(path, FolderRefusal::NotMade, nullptr);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return PrivateFolder(path, FolderRefusal::SymbolicLink, nullptr);
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return PrivateFolder(path, FolderRefusal::NotAFolder, nullptr);
  if (!windows::OwnedByUser(folder)) return PrivateFolder(path, FolderRefusal::OtherOwner, nullptr);
  // A folder made in %LOCALAPPDATA% takes the user's own ACL from there; one that lets others in
  // (made elsewhere, or opened up since) gets an ACL of its own for the user alone. Wine shows
  // the Unix mode as the ACL and keeps others' reading through any change: there a folder that
  // others may no longer change is used.
  if (windows::OthersMayEnter(folder) &&
      (!mayNarrow || !windows::NarrowToUser(folder, true) || windows::OthersMayWrite(folder)))
    return PrivateFolder(path, FolderRefusal::NotPrivate, nullptr);
  return PrivateFolder(path, FolderRefusal::None, std::move(handle));
}

std::string PrivateFolder::PathOf(std::string_view name) const { return JoinPath(m_path, name); }

std::vector<std::string> PrivateFolder::Names() const {
  std::vector<std::string> names;
  if (!m_handle) return names;
  for (std::string& name : NamesInFolder(m_path))
    if (name != "." && name != "..") names.push_back(std::move(name));
  return names;
}

bool PrivateFolder::Holds(const std::string& name) const { return m_handle && PathExists(PathOf(name)); }

bool PrivateFolder::HoldsOwnFile(const std::string& name) const {
  BY_HANDLE_FILE_INFORMATION info{};
  bool ownFile = false;
  return m_handle && LookAt(PathOf(name), info, ownFile) && ownFile;
}

std::time_t PrivateFolder::WrittenAt(const std::string& name) const {
  if (!m_handle) return 0;
  return ModifiedTime(PathOf(name)).value_or(0);
}

PageReadResult PrivateFolder::ReadOwnFile(const std::string& name, std::size_t maxBytes) const {
  if (!m_handle) return {FileError::NotFound, {}};
  return ReadOwnFileBytes(PathOf(name), maxBytes);
}

NewFile PrivateFolder::CreateNew(const std::string& name) const {
  if (!m_handle) return NewFile::Failed;
  const NewFileResult made = CreateNewFile(PathOf(name));
  if (made.outcome == NewFileOutcome::Created) return NewFile::Made;
  return made.outcome == NewFileOutcome::NameTaken ? NewFile::NameTaken : NewFile::Failed;
}

FileError PrivateFolder::WriteWhole(const std::string& name, std::string_view bytes) const {
  if (!m_handle) return FileError::NotFound;
  std::string temporary;
  int fd = -1;
  FileError error = FileError::None;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = PathOf(HiddenTemporaryName(name));
    fd = windows::OpenDescriptor(temporary, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_WRITE_THROUGH, error);
    if (fd < 0 && GetLastError() != ERROR_FILE_EXISTS) return error;
  }
  if (fd < 0) return FileError::Generic;
  error = windows::WriteAll(fd, bytes);
  if (error == FileError::None && !FlushFileBuffers(windows::HandleOf(fd))) error = windows::LastFileError();
  windows::CloseDescriptor(fd);
  // The move replaces the name itself: a link planted there is replaced, never followed.
  if (error == FileError::None && !MoveFileExW(windows::Wide(temporary).c_str(), windows::Wide(PathOf(name)).c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = windows::LastFileError();
  if (error != FileError::None) {
    DeleteFileW(windows::Wide(temporary).c_str());
    return error;
  }
  return FileError::None;
}

void PrivateFolder::RemoveOwnFile(const std::string& name) const {
  if (m_handle) velmora::RemoveOwnFile(PathOf(name));
}

std::optional<FileLock> PrivateFolder::TryLock(const std::string& name) const {
  if (!m_handle) return std::nullopt;
  const int fd = windows::OpenLocked(PathOf(name), true);
  if (fd < 0) return std::nullopt;
  return FileLock(PathOf(name), fd, *this, name);
}

}  // namespace velmora

#include "platform/FileSystem.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/FolderNames.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"

namespace velmora {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

// %LOCALAPPDATA%\velmora: the user's own folder on this machine, not carried to others.
std::string LocalProgramFolder() {
  PWSTR folder = nullptr;
  std::string path;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder) == S_OK)
    path = windows::Utf8(folder);
  CoTaskMemFree(folder);
  return path.empty() ? path : JoinPath(path, "velmora");
}

}  // namespace

NewFileResult CreateNewFile(const std::string& path) {
  const HANDLE handle = CreateFileW(windows::Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return {NewFileOutcome::Created, FileError::None};
  }
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return {NewFileOutcome::NameTaken, FileError::None};
  // A name that is being removed (its last handle still open) is taken too, for a moment.
  if (error == ERROR_ACCESS_DENIED && PathExists(path)) return {NewFileOutcome::NameTaken, FileError::None};
  const FileError failure = windows::FileErrorFromWindowsError(error);
  return {NewFileOutcome::Failed, failure == FileError::None ? FileError::Generic : failure};
}

bool PathExists(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(windows::Wide(path).c_str(), GetFileExInfoStandard, &data)) return true;
  // A file that is being removed cannot be looked at, yet its name is still there.
  return GetLastError() == ERROR_ACCESS_DENIED;
}

void RemoveFile(const std::string& path) { DeleteFileW(windows::Wide(path).c_str()); }

void MakeFolder(const std::string& path, FolderAccess) {
  // A new folder takes the access of the folder it is made in: under %LOCALAPPDATA% that is the
  // user's alone, beside the executable it is the installation's.
  CreateDirectoryW(windows::Wide(path).c_str(), nullptr);
}

void MakeFolders(const std::string& path) {
  // From the first separator after the drive or the share's name on.
  std::size_t start = path.size() >= 2 && path[1] == ':' ? 3 : 1;
  if (path.starts_with("\\\\") || path.starts_with("//")) {
    const std::size_t server = path.find_first_of("\\/", 2);
    start = server == std::string::npos ? path.size() : path.find_first_of("\\/", server + 1);
  }
  for (std::size_t at = start; at < path.size(); ++at)
    if (IsSeparator(path[at])) CreateDirectoryW(windows::Wide(path.substr(0, at)).c_str(), nullptr);
  CreateDirectoryW(windows::Wide(path).c_str(), nullptr);
}

std::optional<std::time_t> ModifiedTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(windows::Wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  ULARGE_INTEGER ticks;
  ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
  ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
  // 100-nanosecond ticks since 1601 to seconds since 1970.
  return static_cast<std::time_t>(ticks.QuadPart / 10000000ull) - 11644473600ll;
}

unsigned CurrentProcessId() { return static_cast<unsigned>(GetCurrentProcessId()); }

std::string JoinPath(const std::string& folder, std::string_view name) {
  if (folder.empty() || IsSeparator(folder.back())) return folder + std::string(name);
  return folder + "\\" + std::string(name);
}

std::string FolderOfPath(const std::string& path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string NameOfPath(const std::string& path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ProgramStateFolder() { return LocalProgramFolder(); }

std::string ProgramCacheFolder() {
  const std::string local = LocalProgramFolder();
  return local.empty() ? local : JoinPath(local, "cache");
}

void LinkPictureFolder(const std::string& pictures, const std::string& link) {
  // A link to a folder needs a right that users do not have by default: the pictures are copied,
  // each one that is missing.
  CreateDirectoryW(windows::Wide(link).c_str(), nullptr);
  for (const std::string& name : NamesInFolder(pictures)) {
    if (name == "." || name == "..") continue;
    CopyFileW(windows::Wide(JoinPath(pictures, name)).c_str(), windows::Wide(JoinPath(link, name)).c_str(), TRUE);
  }
}

}  // namespace velmora

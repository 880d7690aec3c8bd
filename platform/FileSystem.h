// The few file-system operations that the preview directory, temporary names and recovery files
// need, in the form each system gives them.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace velmora {

enum class NewFileOutcome {
  Created,    // the file did not exist and is now there, empty
  NameTaken,  // something of that name exists already
  Failed,     // the folder cannot be written (or does not exist)
};

struct NewFileResult {
  NewFileOutcome outcome = NewFileOutcome::Failed;
  FileError error = FileError::None;  // why, when it failed
};

// Creates the empty file `path`, readable and writable by the user alone, only when no file of
// that name exists.
NewFileResult CreateNewFile(const std::string& path);

// Whether anything is at `path` (a link counts itself, whatever it points at).
bool PathExists(const std::string& path);

// Removes the file at `path`; nothing happens when there is none.
void RemoveFile(const std::string& path);

enum class FolderAccess {
  Shared,   // as the user's defaults give (the umask)
  Private,  // the user's alone
};

// Makes the folder `path` when missing; its parent must exist.
void MakeFolder(const std::string& path, FolderAccess access);

// Makes every missing folder on `path`, each the user's alone.
void MakeFolders(const std::string& path);

// When the file at `path` was last written; none when it cannot be looked at.
std::optional<std::time_t> ModifiedTime(const std::string& path);

// The running process's id.
unsigned CurrentProcessId();

// `folder` and `name` with one separator between them.
std::string JoinPath(const std::string& folder, std::string_view name);
// The folder that holds `path`, without the separator; empty when `path` names no folder (or
// only the root). The name after the last separator: the whole of `path` when it has none.
std::string FolderOfPath(const std::string& path);
std::string NameOfPath(const std::string& path);

// The per-user folders of the program: its state (recovery files) and its cache (the preview
// directory's stand-in); empty when the system does not say where they are.
std::string ProgramStateFolder();
std::string ProgramCacheFolder();

// Makes `link` show the pictures of `pictures` (a folder), where nothing is at `link` yet.
void LinkPictureFolder(const std::string& pictures, const std::string& link);

}  // namespace velmora

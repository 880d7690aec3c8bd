// A folder of the user's own for files that nobody else may read or plant (the recovery files).
// It is used only when it belongs to the user and is not a symbolic link; a folder of ours that
// lets others in is narrowed to the user alone (0700). Once checked it is held open, and every
// file in it is reached through the open folder without following a symbolic link, so that
// nothing renamed or linked in meanwhile can turn a write or a read elsewhere.
#pragma once

#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileResult.h"
#include "platform/PageFile.h"

namespace velmora {

class FileLock;

// Why a folder is not used.
enum class FolderRefusal {
  None,
  NotMade,       // missing and could not be made, or no place for it is known
  SymbolicLink,  // its name is a symbolic link
  NotAFolder,    // something else has its name
  OtherOwner,    // it belongs to another user
  NotPrivate,    // ours, but it could not be closed to other users
};

// What creating a new file in the folder gave.
enum class NewFile { Made, NameTaken, Failed };

class PrivateFolder {
 public:
  // Opens the folder at `path` (absolute), making it and its missing parents for the user alone
  // first. A refused folder is neither changed nor read.
  static PrivateFolder Open(const std::string& path);

  bool IsOpen() const { return m_handle != nullptr; }
  FolderRefusal Refusal() const { return m_refusal; }
  const std::string& Path() const { return m_path; }
  // The full path of `name` in the folder, for messages.
  std::string PathOf(std::string_view name) const;

  // The names the folder holds ("." and ".." left out); none when it is not open.
  std::vector<std::string> Names() const;
  // Whether anything at all has `name` here.
  bool Holds(const std::string& name) const;
  // Whether `name` is a file of the user's own: a regular file (not a link) of the user's with one
  // name, that nobody else may write; not a second name of another file, which anyone could have
  // linked here while the folder let others in. The only files that are read, locked or removed.
  bool HoldsOwnFile(const std::string& name) const;
  // When the file `name` was last written; 0 when it cannot be looked at.
  std::time_t WrittenAt(const std::string& name) const;

  // The whole of the user's own file `name` (as HoldsOwnFile), as ReadFileBytes reads; anything
  // else (a link, another user's file, a second name, a pipe) is AccessDenied.
  PageReadResult ReadOwnFile(const std::string& name, std::size_t maxBytes) const;
  // An empty file `name` for the user alone, where no name was before.
  NewFile CreateNew(const std::string& name) const;
  // Replaces `name` by a new file for the user alone holding `bytes`: written beside it,
  // flushed, renamed over the name and the folder flushed, so that it is there whole after a
  // crash. Nothing of what had the name before (its mode, owner, a link's target) is used.
  FileError WriteWhole(const std::string& name, std::string_view bytes) const;
  // Removes `name` when it is the user's own file.
  void RemoveOwnFile(const std::string& name) const;
  // Locks the user's own file `name` as FileLock::TryLock does.
  std::optional<FileLock> TryLock(const std::string& name) const;

 private:
  struct Handle;
  PrivateFolder(std::string path, FolderRefusal refusal, std::shared_ptr<const Handle> handle)
      : m_path(std::move(path)), m_refusal(refusal), m_handle(std::move(handle)) {}

  std::string m_path;
  FolderRefusal m_refusal = FolderRefusal::NotMade;
  // Shared by the copies: the slots and the locks in the folder keep it open.
  std::shared_ptr<const Handle> m_handle;
};

}  // namespace velmora

// What the POSIX files of platform/ do with open files, in one place: whole writes and reads
// (through the test hooks of PageFile.h), the user's own files reached without following links,
// and locking a file reached through a folder. Not for use outside platform/.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "platform/FileResult.h"
#include "platform/PageFile.h"

namespace velmora::posix {

// The FileError of the errno a system call just left.
FileError LastError();

// Whether `info` is a file the program wrote for itself: a regular file of the user's with one
// name, that nobody else may write. A second name linked to a file of the user's, or a file that
// others could have written into, is not one.
bool IsOwnFile(const struct stat& info);

// Writes all of `bytes` at the file's position, going on after a partial write or a signal.
FileError WriteAll(int fd, std::string_view bytes);

// The whole of the open file, as ReadFileBytes describes (regular files only, up to `maxBytes`).
PageReadResult ReadAll(int fd, std::size_t maxBytes);

// The whole of the file `name` in `folder` (AT_FDCWD for a path) when it is the user's own
// (IsOwnFile), reached without following a final symbolic link; AccessDenied for a link or any
// other file.
PageReadResult ReadOwnFileAt(int folder, const std::string& name, std::size_t maxBytes);

// Removes `name` in `folder` when it is the user's own (IsOwnFile).
void RemoveOwnFileAt(int folder, const std::string& name);

// Opens `name` in the folder `folder` (AT_FDCWD for a path) without following a final symbolic
// link and locks it (flock) when nobody holds it; -1 when it cannot be opened or locked, when it
// is not a regular file (or, with `ownFileOnly`, not the user's own), or when the name no longer
// reaches it once locked (a rival that took it meanwhile has removed it).
int OpenLocked(int folder, const std::string& name, bool ownFileOnly);

// Flushes the folder's entries (a rename or a new name in it) to the disk, as far as it can.
void SyncFolder(int folder);

}  // namespace velmora::posix

// Files opened through the wide-character API, held as C library descriptors: the form the
// platform layer's shared interfaces (locks, the tests' write and read hooks) take a file in.
// Not for use outside platform/.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FileResult.h"
#include "platform/PageFile.h"

namespace velmora::windows {

// CreateFileW on `path` (UTF-8) with every sharing allowed, as POSIX files are, so that another
// instance can still read, replace or remove the file; -1 with `error` set when it fails.
int OpenDescriptor(const std::string& path, DWORD access, DWORD creation, DWORD flags, FileError& error);

// The handle under a descriptor.
HANDLE HandleOf(int fd);

// Closes the descriptor and its handle.
void CloseDescriptor(int fd);

// Writes all of `bytes` at the file's position (through the test hooks of PageFile.h).
FileError WriteAll(int fd, std::string_view bytes);

// The whole of the open file, as ReadFileBytes describes (files on a disk only, up to `maxBytes`).
PageReadResult ReadAll(int fd, std::size_t maxBytes);

// Opens `path` without following a link and locks it (LockFileEx) when nobody holds it; -1 when
// it cannot be opened or locked, when it is not a regular file (or, with `ownFileOnly`, not the
// user's own: IsOwnFile of UserAccess.h), or when the name no longer reaches it once locked.
int OpenLocked(const std::string& path, bool ownFileOnly);

}  // namespace velmora::windows

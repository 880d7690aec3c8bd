// Files opened through the wide-character API, held as C library descriptors: the form the
// platform layer's shared interfaces (locks, the tests' write and read hooks) take a file in.
#pragma once

#include <windows.h>

#include <string>

#include "platform/FileResult.h"

namespace velmora::windows {

// CreateFileW on `path` (UTF-8) with every sharing allowed, as POSIX files are, so that another
// instance can still read, replace or remove the file; -1 with `error` set when it fails.
int OpenDescriptor(const std::string& path, DWORD access, DWORD creation, DWORD flags, FileError& error);

// The handle under a descriptor.
HANDLE HandleOf(int fd);

// Closes the descriptor and its handle.
void CloseDescriptor(int fd);

}  // namespace velmora::windows

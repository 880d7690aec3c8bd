// What can go wrong when a page or a preview file is read or written.
#pragma once

#include <string>

namespace velmora {

enum class FileError {
  None,
  NotFound,          // the file or a folder on its path does not exist
  AccessDenied,      // no right to read or write, or a read-only file system
  SharingViolation,  // another program holds the file
  DiskFull,          // no space left (or quota exceeded) while writing
  TooLarge,          // a page longer than the editor takes
  Exists,            // a file of that name is there already, and must not be replaced
  EndOfFile,         // the file ended before its length while it was read
  Generic,           // any other failure
};

// The errno of a failed system call as a FileError.
FileError FileErrorFromErrno(int errorNumber);

}  // namespace velmora

// What a failed call of the Windows API means for a page or a preview file.
#pragma once

#include "platform/FileResult.h"

namespace velmora::windows {

// The error code of GetLastError as a FileError.
FileError FileErrorFromWindowsError(unsigned long error);
// FileErrorFromWindowsError(GetLastError()).
FileError LastFileError();

}  // namespace velmora::windows

// Where the running executable lives.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Full path of the running executable as the system gives it (/proc/self/exe, or on Windows
// GetModuleFileNameW in UTF-8); empty when it cannot be had.
std::string GetExecutablePath();

enum class PathSyntax {
  // Drive letters, "\" and "/" both separate, names in code page 932: a 0x5C byte that trails
  // a lead byte belongs to its character. "/" never trails a lead byte, so it always separates.
  Windows,
  // Drive letters, "\" and "/" both separate, names in UTF-8 as the wide-character API gives
  // them: every byte of a multi-byte character is 0x80 or above, so every "\" separates.
  WindowsUtf8,
  // Only "/" separates; a backslash is an ordinary character of a name.
  Posix,
};

// The drive and directory of `path`, keeping the separator that ends the directory: everything
// up to and including the last separator ("C:\dir\" of "C:\dir\a.exe", "/" of "/a"). A path
// without a separator gives its drive ("C:" of "C:a.exe") or nothing.
std::string DirectoryOfPath(std::string_view path, PathSyntax syntax);

}  // namespace velmora

// Directory of the running executable, ending with a path separator; "./" when the system
// does not say where the executable is.
std::string GetModuleDirectory();

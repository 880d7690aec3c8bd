/*
 * Scans forward for the last separator, because in code page 932 a 5C byte counts as one only when
 * the characters before it have been stepped over whole.
 */
#include "platform/ExecutablePath.h"

#include "text/ShiftJisText.h"

namespace velmora {

std::string DirectoryOfPath(std::string_view path, PathSyntax syntax) {
  std::size_t end = 0;  // just past the last separator
  if (syntax == PathSyntax::Posix) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) end = slash + 1;
    return std::string(path.substr(0, end));
  }

  const bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  std::size_t pos = 0;
  while (pos < path.size()) {
    const char c = path[pos];
    if (c == '\\' || c == '/') {
      end = pos + 1;
      ++pos;
    } else if (syntax == PathSyntax::Windows && sjis::CharLength(path, pos) == 2 && path[pos + 1] != '/') {
      // A character such as 95 5C is passed in one step, so its second byte never ends the
      // directory.
      pos += 2;
    } else {
      ++pos;
    }
  }
  // Reached with no separator found: "C:a.exe" gives "C:".
  if (end == 0 && hasDrive) end = 2;
  return std::string(path.substr(0, end));
}

}  // namespace velmora

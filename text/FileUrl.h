// Local file addresses ("file:///path") and the paths they stand for. On these systems a file
// name is bytes: %XX stands for one byte, whatever the bytes spell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The bytes that %XX stands for; a "%" without two hex digits stays as it is.
std::string PercentDecoded(std::string_view text);

// Whether `url` is a file address (its scheme "file", in any letter case).
bool IsFileUrl(std::string_view url);

// The path of the local file `url` names ("file:///p" or "file://localhost/p", the scheme in any
// letter case), without its query and fragment; none for another scheme, another machine's
// file, or a path that holds NUL or another control byte once decoded. A drive's address
// ("file:///C:/a") gives the drive's path ("C:/a").
std::optional<std::string> FileUrlPath(std::string_view url);

// "file://" and `path` (absolute), every byte that is not a letter, a digit, "/" or one of
// "-._~" written as %XX. A drive's path ("C:\\a b") gives "file:///C:/a%20b".
std::string FileUrlOf(std::string_view path);

}  // namespace velmora

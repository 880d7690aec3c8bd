// File names as bytes, the form the site's code works with, and back to the system's paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

// The bytes of `path` as the file system holds them. On this system a name is any string of
// bytes (an old site's names may be Shift-JIS): they are given as they are.
std::string PathBytes(const std::filesystem::path& path);

// The path whose bytes (PathBytes) are `bytes`.
std::filesystem::path PathOfBytes(std::string_view bytes);

// Whether a file name here is any string of bytes, so that an old site's names may be spelled in
// Shift-JIS; on Windows names are Unicode, and such a spelling names no file.
bool FileNamesAreBytes();

}  // namespace velmora

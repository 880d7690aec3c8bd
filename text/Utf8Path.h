// Paths are UTF-8 everywhere in the program; the standard library's paths read a plain string in
// the system's code page on Windows. These turn one into the other without that detour.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

inline std::filesystem::path PathFromUtf8(std::string_view path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace velmora

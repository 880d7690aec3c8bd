// Small file and process helpers shared by the tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/NativePath.h"

namespace velmora::test {

// A path in the platform layer's form (UTF-8 on Windows) as the standard library takes one.
inline std::filesystem::path PathFromUtf8(std::string_view path) { return velmora::PathOfBytes(path); }

// `path` written with "/" in the system's own separators (Windows turns them into "\\").
inline std::string NativePath(std::string_view path) {
  std::filesystem::path native = velmora::PathOfBytes(path);
  return velmora::PathBytes(native.make_preferred());
}

// The whole file's bytes; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces the file's content with `bytes`.
inline void WriteAll(const std::string& path, std::string_view bytes) {
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What a shell command prints on standard output.
inline std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

}  // namespace velmora::test

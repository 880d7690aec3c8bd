#include "platform/NativePath.h"

namespace velmora {

// Windows holds names as UTF-16: their bytes are their UTF-8.
std::string PathBytes(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path PathOfBytes(std::string_view bytes) {
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

}  // namespace velmora

/*
 * Passes the bytes through unchanged both ways, since a POSIX path already holds plain chars.
 */
#include "platform/NativePath.h"

namespace velmora {

std::string PathBytes(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path PathOfBytes(std::string_view bytes) { return std::filesystem::path(std::string(bytes)); }

bool FileNamesAreBytes() { return true; }

}  // namespace velmora

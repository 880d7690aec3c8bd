#include "platform/NativePath.h"

#include "platform/windows/WideText.h"

namespace velmora {

// Windows holds names as UTF-16: their bytes are their UTF-8. Bytes that are no UTF-8 (a name
// in an old site's Shift-JIS) name no file here: they become U+FFFD, never an exception.
std::string PathBytes(const std::filesystem::path& path) { return windows::Utf8(path.native()); }

std::filesystem::path PathOfBytes(std::string_view bytes) { return std::filesystem::path(windows::Wide(bytes)); }

bool FileNamesAreBytes() { return false; }

}  // namespace velmora

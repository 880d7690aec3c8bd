// Where a handset cut a page that did not fit its page limit: the page and the pictures it
// names shared the handset's cache, and what came after the point where they filled it was
// never shown.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace velmora::handset {

// The size in bytes of the picture a page names (its src as written), 0 for one that is not
// there or that the handset had built in (the pictograms).
using PictureSize = std::function<std::size_t(std::string_view src)>;

// The length of the part of `previewBytes` that a handset with `limit` bytes showed: the whole
// page when its bytes and the pictures its img tags name (each once, counted where its tag
// ends) fit, else the longest start that does, ending on a character boundary and before any
// tag that would have ended past the limit. The preview's own pictogram tags name no picture:
// the pictograms were the handset's.
std::size_t PageCutOffset(std::string_view previewBytes, std::size_t limit, const PictureSize& pictureSize);

}  // namespace velmora::handset

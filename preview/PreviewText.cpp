#include "preview/PreviewText.h"

#include <algorithm>

#include "preview/JspConverter.h"
#include "preview/PictogramReplacer.h"

namespace velmora {

std::string PreviewFileBytes(std::string_view pageBytes, bool usePictograms) {
  std::string html = ConvertJspToPreview(std::string(pageBytes));
  if (usePictograms) html = ReplaceEmojiReferences(std::move(html));
  return ToTextModeBytes(html);
}

std::string ToTextModeBytes(std::string_view html) {
  std::string bytes;
  bytes.reserve(html.size() + static_cast<std::size_t>(std::count(html.begin(), html.end(), '\n')));
  for (char c : html) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  return bytes;
}

}  // namespace velmora

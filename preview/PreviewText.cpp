#include "preview/PreviewText.h"

#include <algorithm>
#include <cstring>

#include "preview/JspConverter.h"
#include "preview/PictogramReplacer.h"

namespace velmora {

std::string PreviewFileBytes(std::string_view pageBytes, bool usePictograms) {
  std::string html = ConvertJspToPreview(std::string(pageBytes));
  if (usePictograms) html = ReplaceEmojiReferences(std::move(html));
  return ToTextModeBytes(html);
}

namespace {

// Calls `line(from, to)` for each run of `text` up to a line feed (which it leaves out), and
// returns the rest after the last one. Pages' lines are dozens of bytes long, so finding each
// line feed with memchr is many times faster than looking at every byte.
template <typename Line>
std::string_view ForEachLine(std::string_view text, Line line) {
  const char* from = text.data();
  const char* const end = from + text.size();
  while (const void* found = std::memchr(from, '\n', static_cast<std::size_t>(end - from))) {
    const char* const lineFeed = static_cast<const char*>(found);
    line(from, lineFeed);
    from = lineFeed + 1;
  }
  return {from, static_cast<std::size_t>(end - from)};
}

}  // namespace

std::string ToTextModeBytes(std::string_view html) {
  std::size_t lineFeeds = 0;
  ForEachLine(html, [&](const char*, const char*) { ++lineFeeds; });
  std::string bytes(html.size() + lineFeeds, '\0');
  char* out = bytes.data();
  const std::string_view rest = ForEachLine(html, [&](const char* from, const char* to) {
    out = std::copy(from, to, out);
    *out++ = '\r';
    *out++ = '\n';
  });
  std::copy(rest.begin(), rest.end(), out);
  return bytes;
}

}  // namespace velmora

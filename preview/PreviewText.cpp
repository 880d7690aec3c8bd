#include "preview/PreviewText.h"

#include <algorithm>
#include <cstring>

#include "preview/JspConverter.h"
#include "preview/PictogramReplacer.h"

namespace velmora {

std::string PreviewFileBytes(std::string_view pageBytes, bool usePictograms) {
  std::string html = ConvertJspBytesToPreview(pageBytes);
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
  std::string bytes;
  // Room for a carriage return every 16 bytes, more than pages' lines need: one walk, and the
  // text is seldom copied again (a page of short lines just grows as it goes).
  bytes.reserve(html.size() + html.size() / 16 + 64);
  const std::string_view rest = ForEachLine(html, [&](const char* from, const char* to) {
    bytes.append(from, to);
    bytes.append("\r\n", 2);
  });
  bytes.append(rest);
  return bytes;
}

}  // namespace velmora

#include "platform/ShiftJisText.h"

namespace velmora::sjis {

std::size_t Find(std::string_view text, std::string_view pattern, std::size_t from) {
  if (from > text.size()) return std::string_view::npos;
  if (pattern.empty()) return from;
  // Let the library find byte-wise candidates; walk the boundaries forward only as far as each
  // candidate, so one call stays linear in the length of the text.
  std::size_t boundary = from;
  std::size_t searchFrom = from;
  for (;;) {
    const std::size_t candidate = text.find(pattern, searchFrom);
    if (candidate == std::string_view::npos) return candidate;
    while (boundary < candidate) boundary += CharLength(text, boundary);
    if (boundary == candidate) return candidate;
    searchFrom = boundary;  // the candidate was a trail byte; the next boundary is just after it
  }
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t match = Find(text, pattern, 0); match != std::string_view::npos;
       match = Find(text, pattern, copied)) {
    result.append(text, copied, match - copied);
    result.append(replacement);
    copied = match + pattern.size();
  }
  result.append(text, copied);
  return result;
}

}  // namespace velmora::sjis

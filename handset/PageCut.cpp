#include "handset/PageCut.h"

#include <set>
#include <string>

#include "handset/HtmlTokenizer.h"
#include "handset/PreviewPictograms.h"
#include "text/ShiftJisText.h"

namespace velmora::handset {

std::size_t PageCutOffset(std::string_view previewBytes, std::size_t limit, const PictureSize& pictureSize) {
  if (previewBytes.size() <= limit && !pictureSize) return previewBytes.size();
  std::set<std::string, std::less<>> counted;
  std::size_t pictures = 0;
  HtmlTokenizer tokens(previewBytes);
  HtmlToken token;
  while (tokens.Next(token)) {
    std::size_t added = 0;
    if (token.kind == HtmlToken::Kind::StartTag && token.name == "img" && pictureSize && !PreviewPictogramTag(token)) {
      const std::string_view src = token.Attribute("src");
      if (!src.empty() && counted.find(src) == counted.end()) {
        added = pictureSize(src);
        counted.emplace(src);
      }
    }
    if (token.end + pictures + added <= limit) {
      pictures += added;
      continue;
    }
    if (token.kind != HtmlToken::Kind::Text) return token.begin;
    // Text runs on up to the limit, whole characters only.
    const std::size_t room = limit - pictures;
    std::size_t end = token.begin;
    while (end < room) {
      const std::size_t next = end + sjis::CharLength(previewBytes, end);
      if (next > room) break;
      end = next;
    }
    return end;
  }
  return previewBytes.size();
}

}  // namespace velmora::handset

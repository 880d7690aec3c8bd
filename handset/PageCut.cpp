/*
 * Carries a cut measured in the page's HTML over to the preview file, by walking the preview's
 * tokens and counting the HTML bytes each one stands for.
 */
#include "handset/PageCut.h"

#include <string>

#include "handset/HtmlTokenizer.h"
#include "handset/PageCheck.h"
#include "handset/PreviewPictograms.h"

namespace velmora::handset {
namespace {

// "&#63647;": every pictogram with a picture has a five-digit code.
constexpr std::size_t kReferenceLength = 8;

}  // namespace

std::size_t PreviewOffset(std::string_view previewBytes, std::size_t htmlOffset) {
  std::size_t html = 0;
  HtmlTokenizer tokens(previewBytes);
  HtmlToken token;
  while (html < htmlOffset && tokens.Next(token)) {
    if (PreviewPictogramTag(token)) {
      // With 5 bytes counted before the tag, offsets 6 to 12 fall inside its reference and give
      // the tag's start; 13 lets the count go past it.
      if (html + kReferenceLength > htmlOffset) return token.begin;
      html += kReferenceLength;
      continue;
    }
    for (std::size_t i = token.begin; i < token.end; ++i) {
      if (html == htmlOffset) return i;
      const bool writtenBeforeLineFeed =
          previewBytes[i] == '\r' && i + 1 < previewBytes.size() && previewBytes[i + 1] == '\n';
      // For "a", CR, LF, "b", offset 2 gives index 3, as the CR is passed uncounted.
      if (!writtenBeforeLineFeed) ++html;
    }
  }
  // An offset reached just as a token ends is answered here; one beyond the HTML is held to the
  // preview's size.
  return html >= htmlOffset ? tokens.Position() : previewBytes.size();
}

std::optional<std::size_t> PreviewCutOffset(std::string_view pageBytes, std::string_view pagePath,
                                            std::string_view previewBytes, const HandsetProfile& handset) {
  const PageBudget budget = MeasurePage(pageBytes, pagePath, handset);
  if (!budget.m_cutOffset) return std::nullopt;
  return PreviewOffset(previewBytes, *budget.m_cutOffset);
}

}  // namespace velmora::handset

/*
 * Finds a pictogram's picture by its code and recognises the preview's picture tags by their exact
 * shape; both answer 0 when nothing matches.
 */
#include "handset/PreviewPictograms.h"

#include <charconv>
#include <string_view>

#include "preview/PictogramCatalog.h"

namespace velmora::handset {

int PictogramPicture(int code) {
  const res::PictogramName* pictogram = pictogram::FindPictogram(code);
  return pictogram ? pictogram->picture : 0;
}

int PreviewPictogramTag(const HtmlToken& token) {
  if (token.kind != HtmlToken::Kind::StartTag || token.name != "img" || token.attributes.size() != 2) return 0;
  const HtmlAttribute& width = token.attributes[0];
  const HtmlAttribute& src = token.attributes[1];
  // Order and missing quotes count too, so a picture tag with quoted values or with src first is
  // not taken for a pictogram.
  if (width.name != "width" || width.value != "14" || width.quoted || src.name != "src" || src.quoted) return 0;
  constexpr std::string_view kPrefix = "../img/", kSuffix = ".gif";
  const std::string_view value = src.value;
  // The length test leaves at least one character for the number and keeps the subtraction below
  // from wrapping.
  if (value.size() <= kPrefix.size() + kSuffix.size() || !value.starts_with(kPrefix) || !value.ends_with(kSuffix))
    return 0;
  const std::string_view digits = value.substr(kPrefix.size(), value.size() - kPrefix.size() - kSuffix.size());
  int picture = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), picture);
  // "12a" stops before the end and is refused here; "-3" parses but fails the range test below.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return picture >= 1 && picture <= pictogram::kBasicPictogramCount ? picture : 0;
}

}  // namespace velmora::handset

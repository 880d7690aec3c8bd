// The bytes of a preview file.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Preview HTML for page bytes: the conversion, then the pictograms when `usePictograms`.
std::string BuildPreviewHtml(std::string_view pageBytes, bool usePictograms);

// `html` as a text-mode write gives it: every line feed written as carriage return plus line
// feed, nothing else changed and nothing added.
std::string ToTextModeBytes(std::string_view html);

}  // namespace velmora

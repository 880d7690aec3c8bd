// The bytes of a preview file: one function for the editor's refresh and the batch command, so
// the two can never show a page differently.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The preview file for page bytes: the conversion, then the pictograms when `usePictograms`,
// as a text-mode write gives it (ToTextModeBytes).
std::string PreviewFileBytes(std::string_view pageBytes, bool usePictograms);

// `html` as a text-mode write gives it: every line feed written as carriage return plus line
// feed, nothing else changed and nothing added.
std::string ToTextModeBytes(std::string_view html);

}  // namespace velmora

// Where a handset cut a page over its limit, in the preview file: the page check measures the
// page as the HTML the rules make of it (handset/PageCheck.h), the view draws the preview file,
// which writes each line feed as CR LF and may hold the pictogram option's picture tags in place
// of references.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "handset/HandsetProfiles.h"

namespace velmora::handset {

// The offset in `previewBytes` of the place `htmlOffset` of the HTML they were made from: a CR
// written before a line feed takes no room there, a pictogram tag the room of its reference. An
// offset inside a reference gives the start of its tag.
std::size_t PreviewOffset(std::string_view previewBytes, std::size_t htmlOffset);

// Where `handset` stopped showing the page `pageBytes` (its file at `pagePath`, UTF-8, empty
// when never saved; the pictures beside it share the limit), as an offset in `previewBytes`, the
// preview file made from it; none when it fits.
std::optional<std::size_t> PreviewCutOffset(std::string_view pageBytes, std::string_view pagePath,
                                            std::string_view previewBytes, const HandsetProfile& handset);

}  // namespace velmora::handset

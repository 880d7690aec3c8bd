// The pictogram palette's search: which of the 196 pictures a typed query names, and the text a
// chosen picture puts into the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::pictogram {

// Indexes into res::kPictogramNames (picture - 1), in picture order, of the pictures that match
// every word of `query` (UTF-8; words apart by ASCII or ideographic spaces; full-width letters
// and digits count as their ASCII forms, ASCII letters in either case). A word matches a picture
// when it is
//   - digits: the start of the picture's number ("12" gives 12 and 120-129), or, with five
//     digits, its whole decimal code ("63647");
//   - a reference "&#63647;" (or its start "&#63647"): that decimal code;
//   - four hexadecimal digits: the whole code ("F89F", "f89f");
//   - anything else, or also any of the above: part of the name or the search words.
// An empty query (or one of spaces only) matches every picture.
std::vector<int> FindPictograms(std::string_view query);

// The decimal reference that the preview draws as the picture: "&#63647;".
std::string PictogramReference(int code);
// The code's two bytes as the page holds them raw, decoded for the editor (U+E63E as UTF-8).
std::string PictogramRawText(int code);

}  // namespace velmora::pictogram

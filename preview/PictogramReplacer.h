// i-mode pictogram references ("&#63647;" ...) to image tags of their pictures.
//
// A pictogram's code is its Shift-JIS byte pair read as one big-endian number (F8 9F is 63647).
// Pages write pictograms as decimal references of that code; the preview shows picture N,
// the file img/N.gif beside the executable, in their place.
#pragma once

#include <string>

namespace velmora {

// The text with every decimal reference of a pictogram that has a picture ("&#63647;") replaced
// by the tag of its picture ("<img width=14 src=../img/1.gif>"). A reference counts only where
// it begins on a character boundary; every other byte is kept.
std::string ReplaceEmojiReferences(std::string text);

}  // namespace velmora

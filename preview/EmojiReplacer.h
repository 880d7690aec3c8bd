// i-mode pictogram references ("&#63647;" ...) to image tags of their pictures.
#pragma once

#include <string>

// The text with every decimal reference of a pictogram that has a picture replaced by
// "<img width=14 src=../img/N.gif>".
std::string ReplaceEmojiReferences(std::string text);

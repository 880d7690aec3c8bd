// The Japanese name and search words of each of the 196 pictograms, for the pictogram palette.
#pragma once

#include <array>

namespace velmora::res {

struct PictogramName {
  int picture;        // img/<picture>.gif
  int code;           // the Shift-JIS byte pair as one number (0xF89F); "&#63647;" in a page
  const char* name;   // UTF-8; a code that names no pictogram has its code ("F953") as name
  const char* words;  // more UTF-8 words to search by, separated by spaces; may be empty
};

// Pictures 1 to 196, in order.
extern const std::array<PictogramName, 196> kPictogramNames;

}  // namespace velmora::res

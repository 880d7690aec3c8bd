// The Japanese name and search words of each of the 272 pictograms, for the pictogram palette.
#pragma once

#include <array>

namespace velmora::res {

struct PictogramName {
  int picture;        // img/<picture>.gif
  int code;           // the Shift-JIS byte pair as one number (0xF89F)
  const char* name;   // UTF-8; a code that names no pictogram has its code ("F953") as name
  const char* words;  // more UTF-8 words to search by, separated by spaces; may be empty
};

// Pictures 1 to 272, in order: the 196 basic pictograms, then the 76 extended ones (F9B1 to F9FC)
// in code order.
extern const std::array<PictogramName, 272> kPictogramNames;

}  // namespace velmora::res

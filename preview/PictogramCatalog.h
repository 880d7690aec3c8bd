// Every i-mode pictogram the editor knows, basic and extended, with its picture and its name: the
// one lookup that the palette, the page check, the handset view and the site export share.
//
// The 196 basic pictograms have the pictures that the preview's table gives them (1 to 196). The
// 76 extended ones, F9 B1 to F9 FC, which handsets have from the 505i series on, have pictures
// 197 to 272 in code order: numbers the preview's table never gives, so the preview's rules
// (which draw only the basic ones' decimal references) stay as they are. Raw bytes of either kind
// are drawn by the pictogram font.
#pragma once

#include <span>
#include <string>

#include "res/PictogramNames.h"

namespace velmora::pictogram {

inline constexpr int kBasicPictogramCount = 196;
inline constexpr int kPictogramCount = 272;
inline constexpr int kFirstExtendedCode = 0xF9B1;
inline constexpr int kLastExtendedCode = 0xF9FC;

// Pictures 1 to 272, in order.
std::span<const res::PictogramName> AllPictograms();

// The pictogram of a code (0xF89F), or null when the code has none.
const res::PictogramName* FindPictogram(int code);

constexpr bool IsExtendedPictogram(const res::PictogramName& pictogram) {
  return pictogram.picture > kBasicPictogramCount;
}
constexpr bool IsExtendedPictogramCode(int code) { return code >= kFirstExtendedCode && code <= kLastExtendedCode; }

// The picture's file beside the executable: "img/197.gif".
std::string PictureFile(int picture);

}  // namespace velmora::pictogram

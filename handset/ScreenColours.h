// The colours of a handset's screen: a picture drawn in full colour reduced to what the screen
// could show (black and white, four greys, 256, 65,536 or 262,144 colours).
#pragma once

#include <cstddef>
#include <cstdint>

#include "handset/HandsetProfiles.h"

namespace velmora::handset {

// Changes `pixels` (`count` pixels of 8-bit red, green and blue, one after the other) into the
// nearest colours the profile's screen had: on a grey screen each pixel's lightness rounded to
// its levels (black and white split at the middle), on a colour screen each channel rounded to
// the levels its bits gave (3-3-2 for 256 colours, 5-6-5 for 65,536, 6-6-6 for 262,144).
void ReduceToScreenColours(std::uint8_t* pixels, std::size_t count, const HandsetProfile& profile);

}  // namespace velmora::handset

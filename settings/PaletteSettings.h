// The pictogram palette's entries in the profile, section "Pictogram Palette": where its window
// was (Left and Top of its frame, Width and Height of its inside, in screen pixels) and whether
// it inserts raw bytes.
#pragma once

#include <optional>

namespace velmora::profile {

struct PalettePlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// nullopt when any of the four entries is missing or not a number, or the size is not positive.
std::optional<PalettePlace> LoadPalettePlace();
// All four entries in one write; false when the profile could not be written.
bool SavePalettePlace(const PalettePlace& place);

// Off when the profile has no entry.
bool GetPaletteInsertsRawBytes();
bool SetPaletteInsertsRawBytes(bool raw);

}  // namespace velmora::profile

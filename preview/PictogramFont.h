// The pictogram font: a colour glyph of each pictogram's picture at the code point that the codec
// gives its byte pair (F8 9F is U+E63E), made from img/ by tools/make-pictogram-font.py.
#pragma once

namespace velmora::pictogram {

// Beside the executable, as img/ is.
inline constexpr char kFontFolder[] = "fonts";
inline constexpr char kFontFile[] = "fonts/VelmoraPictograms.ttf";
inline constexpr char kFontFamily[] = "Velmora Pictograms";

}  // namespace velmora::pictogram

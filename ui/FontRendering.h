// Font rendering rules for the Japanese gothic faces the editor falls back to, and the pictogram
// font that draws raw pictogram bytes as their pictures.
#pragma once

namespace velmora::ui {

// The IPA gothic faces' own hinting instructions drop the underscore at the small sizes the
// editor uses (12 pixels) whenever medium or full hinting is on, which is what X gives when no
// desktop publishes font settings. FreeType's automatic hinter keeps it. Adds that rule for
// those faces, for this process. Call once, before the first window is made.
void UseAutohinterForFallbackFaces();

// Offers the pictogram font beside the executable (fonts/) to this process only, as an
// application font of fontconfig: no face in the user's or the system's font folders covers the
// pictograms' code points, so wherever the editor's text holds one, Pango falls back to it.
// Returns false when the font is missing or unreadable (the pictograms then show as boxes).
// Call once, before the first window is made.
bool UsePictogramFont();

}  // namespace velmora::ui

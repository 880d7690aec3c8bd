// Font rendering rules for the Japanese gothic faces the editor falls back to.
#pragma once

namespace velmora::ui {

// The IPA gothic faces' own hinting instructions drop the underscore at the small sizes the
// editor uses (12 pixels) whenever medium or full hinting is on, which is what X gives when no
// desktop publishes font settings. FreeType's automatic hinter keeps it. Adds that rule for
// those faces, for this process. Call once, before the first window is made.
void UseAutohinterForFallbackFaces();

}  // namespace velmora::ui

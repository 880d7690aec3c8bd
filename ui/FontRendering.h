// Font rendering rules for the Japanese gothic faces the editor falls back to, and font family
// names asked of fontconfig in every language they have.
#pragma once

#include <wx/string.h>

namespace velmora::ui {

// The IPA gothic faces' own hinting instructions drop the underscore at the small sizes the
// editor uses (12 pixels) whenever medium or full hinting is on, which is what X gives when no
// desktop publishes font settings. FreeType's automatic hinter keeps it. Adds that rule for
// those faces, for this process. Call once, before the first window is made.
void UseAutohinterForFallbackFaces();

// Whether an installed family carries the name `face` in any of its languages ("IPAGothic" and
// "IPAゴシック" alike). The toolkit's own test knows only the names of the user's language:
// under a Japanese locale it takes "IPAGothic" for missing.
bool IsFaceInstalled(const wxString& face);

// The name under which the toolkit lists the family `face` in the user's language (the font
// chooser finds its row only by that name); `face` itself when no family carries it.
wxString ListedFaceName(const wxString& face);

// Whether the two names name one family, in the same language or in two.
bool IsSameFace(const wxString& a, const wxString& b);

}  // namespace velmora::ui

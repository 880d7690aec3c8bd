// Font family names asked of fontconfig in every language a family has: the toolkit knows a
// family only by the name of the user's language ("IPAゴシック" under a Japanese locale,
// "IPAGothic" otherwise), while the profile and the program name it in either.
#pragma once

#include <wx/string.h>

namespace velmora::ui {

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

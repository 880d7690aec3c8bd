// The editor font: a LOGFONT description and the wx font that shows it.
//
// lfHeight is in pixels: positive for the character cell, negative for the character itself; a
// face that is not installed ("ＭＳ ゴシック" on Linux) is shown with an installed Japanese gothic
// face, while the description keeps the name it was given, so the profile keeps it too.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include "settings/ProfileSettings.h"

namespace velmora::ui {

// The face name of `lf` (code page 932 bytes) as text.
wxString FaceNameOf(const LOGFONT& lf);

// The installed face that shows `faceName`: the face itself when installed, else IPAPGothic for
// a proportional gothic name ("Ｐゴシック"), else IPAGothic.
wxString DisplayFaceFor(const wxString& faceName);

// The wx font for a description.
wxFont FontFromLogFont(const LOGFONT& lf);

// The description of `font`, with the fields that a wx font does not carry (character set,
// precisions, quality, pitch and family, escapement) taken from `base`.
LOGFONT LogFontFromFont(const wxFont& font, const LOGFONT& base);

// A font object as the frame keeps it: made from a description, which it gives back unchanged.
class LogicalFont {
 public:
  bool CreateFontIndirect(const LOGFONT& lf);
  void DeleteObject();
  bool IsOk() const { return m_font.IsOk(); }
  // The description the font was made from; false when no font was made.
  bool GetLogFont(LOGFONT& lf) const;
  const wxFont& GetFont() const { return m_font; }

 private:
  LOGFONT m_logFont{};
  wxFont m_font;
};

}  // namespace velmora::ui

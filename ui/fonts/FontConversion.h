// The editor font on the screen: the wx font that shows an EditorFont, and the font object the
// frame keeps (m_font), made from a LOGFONT description that it gives back unchanged.
//
// A height is in pixels: positive for the character cell, negative for the character itself; a
// face that is not installed ("ＭＳ ゴシック" on Linux) is shown with an installed Japanese gothic
// face, while the description keeps the name it was given, so the profile keeps it too.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include "settings/EditorFont.h"

namespace velmora::ui {

// The installed face that shows `faceName`: the face itself when installed, else IPAPGothic for
// a proportional gothic name ("Ｐゴシック"), else IPAGothic.
wxString DisplayFaceFor(const wxString& faceName);

// The wx font that shows `font`.
wxFont ToWxFont(const EditorFont& font);

// `font` as an editor font; the height keeps the sign of `base`'s (cell or character) and the
// character set is `base`'s, since a wx font carries neither.
EditorFont EditorFontFromWx(const wxFont& font, const EditorFont& base);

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

/*
 * Translates between the stored font description and the toolkit's font. ToWxFont picks an
 * installed face through DisplayFaceFor, while EditorFontFromWx goes the other way and needs a
 * base description for what a wx font lacks. LogicalFont keeps the description beside the font
 * made from it, so a substituted face never gets into the description.
 */
#include "ui/fonts/FontConversion.h"

#include <algorithm>
#include <cstdlib>

#include "ui/fonts/FontFamilies.h"

namespace velmora::ui {
namespace {

constexpr int kDefaultPixelHeight = 12;

bool IsInstalled(const wxString& face) { return !face.empty() && IsFaceInstalled(face); }

}  // namespace

wxString DisplayFaceFor(const wxString& faceName) {
  if (IsInstalled(faceName)) return faceName;
  const bool proportional = faceName.Find(wxString::FromUTF8("Ｐゴシック")) != wxNOT_FOUND ||
                            faceName.Find("PGothic") != wxNOT_FOUND;
  const wxString fallback = proportional ? "IPAPGothic" : "IPAGothic";
  // An empty result means that neither face is installed; ToWxFont then asks for a fixed-width
  // family instead.
  return IsInstalled(fallback) ? fallback : wxString();
}

wxFont ToWxFont(const EditorFont& font) {
  // The sign is dropped here: -16 and 16 both give 16 pixels, and 0 gives 12.
  const int pixels = font.height == 0 ? kDefaultPixelHeight : std::abs(font.height);
  wxFontInfo info(wxSize(0, pixels));
  const wxString face = DisplayFaceFor(wxString::FromUTF8(font.face));
  if (face.empty()) {
    info.Family(wxFONTFAMILY_TELETYPE);
  } else {
    info.FaceName(face);
  }
  wxFont shown(info);
  // A weight of 0 leaves the font's default; others are held to 1 to 1000, so 1200 becomes 1000.
  if (font.weight > 0) shown.SetNumericWeight(std::clamp<int>(font.weight, 1, 1000));
  shown.SetStyle(font.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  shown.SetUnderlined(font.underline);
  shown.SetStrikethrough(font.strikeOut);
  return shown;
}

EditorFont EditorFontFromWx(const wxFont& font, const EditorFont& base) {
  const int pixels = font.GetPixelSize().GetHeight();
  // A font of 20 pixels with a base height of -16 gives -20; a base of 0 counts as positive.
  const int height = pixels > 0 ? pixels : kDefaultPixelHeight;
  return {font.GetFaceName().utf8_string(),
          base.height < 0 ? -height : height,
          font.GetNumericWeight(),
          font.GetStyle() != wxFONTSTYLE_NORMAL,
          font.GetUnderlined(),
          font.GetStrikethrough(),
          base.charSet};
}

bool LogicalFont::CreateFontIndirect(const LOGFONT& lf) {
  m_logFont = lf;
  m_font = ToWxFont(EditorFontOf(lf));
  return m_font.IsOk();
}

void LogicalFont::DeleteObject() {
  m_font = wxFont();
  m_logFont = LOGFONT{};
}

bool LogicalFont::GetLogFont(LOGFONT& lf) const {
  // On failure `lf` is left untouched.
  if (!m_font.IsOk()) return false;
  lf = m_logFont;
  return true;
}

}  // namespace velmora::ui

#include "ui/fonts/FontConversion.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text/Cp932Codec.h"
#include "text/ShiftJisText.h"
#include "ui/fonts/FontFamilies.h"

namespace velmora::ui {
namespace {

constexpr int kDefaultPixelHeight = 12;

bool IsInstalled(const wxString& face) { return !face.empty() && IsFaceInstalled(face); }

}  // namespace

wxString FaceNameOf(const LOGFONT& lf) {
  const std::size_t length = strnlen(lf.lfFaceName, sizeof lf.lfFaceName);
  const std::string utf8 = cp932::DecodeCp932(std::string_view(lf.lfFaceName, length));
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString DisplayFaceFor(const wxString& faceName) {
  if (IsInstalled(faceName)) return faceName;
  const bool proportional = faceName.Find(wxString::FromUTF8("Ｐゴシック")) != wxNOT_FOUND ||
                            faceName.Find("PGothic") != wxNOT_FOUND;
  const wxString fallback = proportional ? "IPAPGothic" : "IPAGothic";
  return IsInstalled(fallback) ? fallback : wxString();
}

wxFont FontFromLogFont(const LOGFONT& lf) {
  const int pixels = lf.lfHeight == 0 ? kDefaultPixelHeight : std::abs(lf.lfHeight);
  wxFontInfo info(wxSize(0, pixels));
  const wxString face = DisplayFaceFor(FaceNameOf(lf));
  if (face.empty()) {
    info.Family(wxFONTFAMILY_TELETYPE);
  } else {
    info.FaceName(face);
  }
  wxFont font(info);
  if (lf.lfWeight > 0) font.SetNumericWeight(std::clamp<int>(lf.lfWeight, 1, 1000));
  font.SetStyle(lf.lfItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  font.SetUnderlined(lf.lfUnderline != 0);
  font.SetStrikethrough(lf.lfStrikeOut != 0);
  return font;
}

LOGFONT LogFontFromFont(const wxFont& font, const LOGFONT& base) {
  LOGFONT lf = base;
  const int pixels = font.GetPixelSize().GetHeight();
  const int height = pixels > 0 ? pixels : kDefaultPixelHeight;
  lf.lfHeight = base.lfHeight < 0 ? -height : height;
  lf.lfWidth = 0;
  lf.lfWeight = font.GetNumericWeight();
  lf.lfItalic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
  lf.lfUnderline = font.GetUnderlined() ? 1 : 0;
  lf.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;

  const std::string bytes = cp932::EncodeCp932(font.GetFaceName().utf8_string()).bytes;
  // The field holds 31 bytes and a zero; never cut a double-byte character in two.
  std::size_t keep = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t length = sjis::CharLength(bytes, pos);
    if (pos + length > sizeof lf.lfFaceName - 1) break;
    pos += length;
    keep = pos;
  }
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::memcpy(lf.lfFaceName, bytes.data(), keep);
  return lf;
}

bool LogicalFont::CreateFontIndirect(const LOGFONT& lf) {
  m_logFont = lf;
  m_font = FontFromLogFont(lf);
  return m_font.IsOk();
}

void LogicalFont::DeleteObject() {
  m_font = wxFont();
  m_logFont = LOGFONT{};
}

bool LogicalFont::GetLogFont(LOGFONT& lf) const {
  if (!m_font.IsOk()) return false;
  lf = m_logFont;
  return true;
}

}  // namespace velmora::ui

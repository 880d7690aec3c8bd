#include "ui/fonts/FontFamilies.h"

#include <windows.h>

namespace velmora::ui {
namespace {

int CALLBACK TakeFirstFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<wxString*>(found) = font->lfFaceName;
  return 0;  // one is enough
}

// The installed family named `face`, by the name Windows lists it under for the user's
// language ("ＭＳ ゴシック" on a Japanese system, whether asked as that or as "MS Gothic");
// empty when none is named so.
wxString ListedFamily(const wxString& face) {
  if (face.empty() || face.length() >= LF_FACESIZE) return {};
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face.wc_str(), LF_FACESIZE - 1);
  wxString found;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, TakeFirstFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

bool IsFaceInstalled(const wxString& face) { return !ListedFamily(face).empty(); }

wxString ListedFaceName(const wxString& face) {
  const wxString listed = ListedFamily(face);
  return listed.empty() ? face : listed;
}

bool IsSameFace(const wxString& a, const wxString& b) {
  if (a == b) return true;
  const wxString listed = ListedFamily(a);
  return !listed.empty() && listed == ListedFamily(b);
}

}  // namespace velmora::ui

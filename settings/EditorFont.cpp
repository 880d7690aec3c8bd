/*
 * Copies font properties field by field between a LOGFONT and an EditorFont, leaving the face to
 * FaceNameOf and SetFaceName, which pass it through the code page 932 codec.
 */
#include "settings/EditorFont.h"

#include <algorithm>
#include <cstring>

#include "text/Cp932Codec.h"
#include "text/ShiftJisText.h"

namespace velmora {

EditorFont EditorFontOf(const LOGFONT& lf) {
  return {FaceNameOf(lf),     lf.lfHeight, lf.lfWeight, lf.lfItalic != 0, lf.lfUnderline != 0,
          lf.lfStrikeOut != 0, lf.lfCharSet};
}

void DescribeFont(const EditorFont& font, LOGFONT& lf) {
  lf.lfHeight = font.height;
  lf.lfWeight = font.weight;
  lf.lfItalic = font.italic ? 1 : 0;
  lf.lfUnderline = font.underline ? 1 : 0;
  lf.lfStrikeOut = font.strikeOut ? 1 : 0;
  lf.lfCharSet = font.charSet;
  SetFaceName(lf, font.face);
}

std::string FaceNameOf(const LOGFONT& lf) {
  // strnlen stops at the end of the field, so a face that fills it with no terminating zero is not
  // read past.
  return cp932::DecodeCp932(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName)));
}

void SetFaceName(LOGFONT& lf, std::string_view face) {
  // Clears the rest of a longer old name and supplies the terminating zero, which the memcpy below
  // does not copy.
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  const std::string bytes = cp932::EncodeCp932(face).bytes;
  // Without a NUL, find returns npos, the largest size_t, so min picks the full size.
  const std::string_view name(bytes.data(), std::min(bytes.size(), bytes.find('\0')));
  std::size_t length = 0;
  while (length < name.size()) {
    const std::size_t next = length + sjis::CharLength(name, length);
    // In a 32-byte field 31 bytes are usable: a two-byte character starting at offset 30 would end
    // at 32, so the name stops at 30.
    if (next > sizeof lf.lfFaceName - 1) break;
    length = next;
  }
  std::memcpy(lf.lfFaceName, name.data(), length);
}

}  // namespace velmora

// The editor font as the program works with it: its face as text and the properties the editor
// shows. The profile keeps it as the record of a LOGFONT (ProfileSettings.h), whose face is
// code page 932 bytes; the conversions between the two are here, and nowhere else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ProfileSettings.h"

namespace velmora {

struct EditorFont {
  std::string face;  // UTF-8
  // In pixels: positive for the character cell, negative for the character itself; 0 for the
  // default size.
  std::int32_t height = 0;
  std::int32_t weight = 0;  // 1 to 1000 (400 normal, 700 bold); 0 for the default
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = 0;

  bool operator==(const EditorFont&) const = default;
};

// The font that `lf` describes.
EditorFont EditorFontOf(const LOGFONT& lf);

// `lf` made to describe `font`; the fields that the font does not carry (width, escapement,
// orientation, precisions, quality, pitch and family) stay as they were.
void DescribeFont(const EditorFont& font, LOGFONT& lf);

// The face of `lf` as text, and `lf`'s face set from text: as much of it as fits its field with
// the terminating zero, ending on a whole character, up to a NUL.
std::string FaceNameOf(const LOGFONT& lf);
void SetFaceName(LOGFONT& lf, std::string_view face);

}  // namespace velmora

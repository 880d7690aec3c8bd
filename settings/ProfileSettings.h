// The user's profile: editor font, pictogram option and the editor's options, names taken from
// the string table.
//
// The profile is the file $XDG_CONFIG_HOME/<registry key>/<application title>.conf
// (~/.config/... when XDG_CONFIG_HOME is unset). Nothing is cached: every read sees the file as
// it is now, and every write replaces it whole, keeping the entries it did not change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/Profile.h"

namespace velmora {

// A font description with the fields and widths of the ANSI LOGFONT. The face name is code
// page 932 bytes, zero-terminated. In namespace velmora: Windows' own headers have a LOGFONT of
// their own (the wide one) in the global namespace.
struct LOGFONT {
  std::int32_t lfHeight;
  std::int32_t lfWidth;
  std::int32_t lfEscapement;
  std::int32_t lfOrientation;
  std::int32_t lfWeight;
  std::uint8_t lfItalic;
  std::uint8_t lfUnderline;
  std::uint8_t lfStrikeOut;
  std::uint8_t lfCharSet;
  std::uint8_t lfOutPrecision;
  std::uint8_t lfClipPrecision;
  std::uint8_t lfQuality;
  std::uint8_t lfPitchAndFamily;
  char lfFaceName[32];
};

}  // namespace velmora

// One entry, its section and name given by string ids. A read gives the default when the entry
// is missing or cannot be read; an integer entry that holds no signed 32-bit decimal number
// counts as missing. Texts are UTF-8. A write returns whether the profile was written.
int GetProfileIntById(unsigned sectionId, unsigned entryId, int defaultValue);
std::string GetProfileStringById(unsigned sectionId, unsigned entryId, std::string_view defaultText);
bool WriteProfileIntById(unsigned sectionId, unsigned entryId, int value);
bool WriteProfileStringById(unsigned sectionId, unsigned entryId, std::string_view text);

// The editor font, one entry per field in section "Font Setting". Byte fields keep the low 8
// bits of what is stored. The profile holds the face name as text; in the record it is code
// page 932, cut at a character boundary to fit with its terminating zero.
void LoadFontSetting(velmora::LOGFONT& lf);
void SaveFontSetting(const velmora::LOGFONT& lf);

// The pictogram option: 0 is off, any other value on; on when the profile has none.
int GetUseGifEmoji();
void SetUseGifEmoji(int value);

// The editor's options in section "Editor Setting", by entry id: IDS_SHOW_LINE_NUMBERS,
// IDS_SYNTAX_COLOURING, IDS_WORD_WRAP. 0 is off, any other value on; on when the profile has none.
bool GetEditorOption(unsigned entryId);
void SetEditorOption(unsigned entryId, bool on);

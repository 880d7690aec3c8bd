// The user's profile: editor font and pictogram option, names taken from the string table.
//
// The profile is the file $XDG_CONFIG_HOME/<registry key>/<application title>.conf
// (~/.config/... when XDG_CONFIG_HOME is unset). Nothing is cached: every read sees the file as
// it is now, and every write replaces it whole, keeping the entries it did not change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A font description with the fields and widths of the ANSI LOGFONT. The face name is code
// page 932 bytes, zero-terminated.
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

// Which profile the operations below use: "<registry key>/<application title>" under the user's
// configuration directory. Start-up sets the key "Trellan"; the title is string 57344.
void SetRegistryKey(std::string_view registryKey);
std::string GetProfilePath();

int GetProfileIntById(unsigned sectionId, unsigned entryId, int defaultValue);
std::string GetProfileStringById(unsigned sectionId, unsigned entryId, std::string_view defaultText);
bool WriteProfileIntById(unsigned sectionId, unsigned entryId, int value);
bool WriteProfileStringById(unsigned sectionId, unsigned entryId, std::string_view text);

void LoadFontSetting(LOGFONT& lf);
void SaveFontSetting(const LOGFONT& lf);
int GetUseGifEmoji();
void SetUseGifEmoji(int value);

// Directory of the running executable, ending with a path separator.
std::string GetModuleDirectory();

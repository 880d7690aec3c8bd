// Placeholder until the profile lands: defaults only, writes ignored.
#include "settings/ProfileSettings.h"

#include <cstring>

#include "platform/ExecutablePath.h"

void SetRegistryKey(std::string_view) {}
std::string GetProfilePath() { return {}; }
int GetProfileIntById(unsigned, unsigned, int defaultValue) { return defaultValue; }
std::string GetProfileStringById(unsigned, unsigned, std::string_view defaultText) {
  return std::string(defaultText);
}
bool WriteProfileIntById(unsigned, unsigned, int) { return false; }
bool WriteProfileStringById(unsigned, unsigned, std::string_view) { return false; }

void LoadFontSetting(LOGFONT& lf) {
  lf = {};
  lf.lfHeight = 12;
  lf.lfWeight = 400;
  lf.lfCharSet = 128;
  lf.lfOutPrecision = 2;
  lf.lfClipPrecision = 16;
  std::strcpy(lf.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
}
void SaveFontSetting(const LOGFONT&) {}
int GetUseGifEmoji() { return 1; }
void SetUseGifEmoji(int) {}

std::string GetModuleDirectory() {
  std::string path = velmora::GetExecutablePath();
  return path.substr(0, path.rfind('/') + 1);
}

/*
 * Looks up section and entry names by string-table id and hands them to the profile. The
 * single-entry functions go to CurrentProfile() on each call, so two reads in a row may see
 * different saves; the font functions handle the whole record on one document instead. Two tables
 * pair the font's entry ids with defaults, and WordField and ByteField turn a table index into a
 * pointer to the record's field, so tables and pointer arrays must keep the same order.
 */
#include "settings/ProfileSettings.h"

#include <iterator>

#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/EditorFont.h"
#include "settings/Profile.h"

namespace {

using velmora::LOGFONT;
using velmora::profile::ProfileDocument;
using velmora::res::LoadString;

constexpr std::string_view kDefaultFaceName = "ＭＳ ゴシック";

struct FontEntry {
  unsigned entryId;
  int defaultValue;
};

constexpr FontEntry kWordFields[] = {
    {IDS_LOGFONT_HEIGHT, 12}, {IDS_LOGFONT_WIDTH, 0}, {IDS_LOGFONT_ESCAPEMENT, 0},
    {IDS_LOGFONT_ORIENTATION, 0}, {IDS_LOGFONT_WEIGHT, 400},  // FW_NORMAL
};
constexpr FontEntry kByteFields[] = {
    {IDS_LOGFONT_ITALIC, 0},
    {IDS_LOGFONT_UNDERLINE, 0},
    {IDS_LOGFONT_STRIKEOUT, 0},
    {IDS_LOGFONT_CHARSET, 128},       // SHIFTJIS_CHARSET
    {IDS_LOGFONT_OUTPRECISION, 2},    // OUT_CHARACTER_PRECIS
    {IDS_LOGFONT_CLIPPRECISION, 16},  // CLIP_LH_ANGLES
    {IDS_LOGFONT_QUALITY, 0},         // DEFAULT_QUALITY
    {IDS_LOGFONT_PITCHANDFAMILY, 0},  // DEFAULT_PITCH, FF_DONTCARE
};

// The index is not checked: row i of kWordFields belongs to pointer i here, so 4 is the weight in
// both. A new row needs its pointer at the same position, or values land in the wrong field or the
// lookup runs past the array.
std::int32_t* WordField(LOGFONT& lf, std::size_t index) {
  std::int32_t* fields[] = {&lf.lfHeight, &lf.lfWidth, &lf.lfEscapement, &lf.lfOrientation, &lf.lfWeight};
  return fields[index];
}

std::uint8_t* ByteField(LOGFONT& lf, std::size_t index) {
  std::uint8_t* fields[] = {&lf.lfItalic,        &lf.lfUnderline,     &lf.lfStrikeOut, &lf.lfCharSet,
                            &lf.lfOutPrecision,  &lf.lfClipPrecision, &lf.lfQuality,   &lf.lfPitchAndFamily};
  return fields[index];
}

// ReadInt gives nullopt for a missing entry and for text such as "12pt", and both end in the
// default; a stored 0 is a value and is kept.
int ReadIntById(const ProfileDocument& document, unsigned sectionId, unsigned entryId, int defaultValue) {
  return document.ReadInt(LoadString(sectionId), LoadString(entryId)).value_or(defaultValue);
}

std::string ReadStringById(const ProfileDocument& document, unsigned sectionId, unsigned entryId,
                           std::string_view defaultText) {
  return document.ReadString(LoadString(sectionId), LoadString(entryId)).value_or(std::string(defaultText));
}

}  // namespace

int GetProfileIntById(unsigned sectionId, unsigned entryId, int defaultValue) {
  return ReadIntById(velmora::profile::CurrentProfile().Load(), sectionId, entryId, defaultValue);
}

std::string GetProfileStringById(unsigned sectionId, unsigned entryId, std::string_view defaultText) {
  return ReadStringById(velmora::profile::CurrentProfile().Load(), sectionId, entryId, defaultText);
}

bool WriteProfileIntById(unsigned sectionId, unsigned entryId, int value) {
  return velmora::profile::CurrentProfile().WriteInt(LoadString(sectionId), LoadString(entryId), value);
}

bool WriteProfileStringById(unsigned sectionId, unsigned entryId, std::string_view text) {
  return velmora::profile::CurrentProfile().WriteString(LoadString(sectionId), LoadString(entryId), text);
}

// The record is read from one look at the file, so that it never mixes two saves.
void LoadFontSetting(velmora::LOGFONT& lf) {
  const ProfileDocument document = velmora::profile::CurrentProfile().Load();
  for (std::size_t i = 0; i < std::size(kWordFields); ++i)
    *WordField(lf, i) = ReadIntById(document, IDS_FONT_SETTING, kWordFields[i].entryId, kWordFields[i].defaultValue);
  for (std::size_t i = 0; i < std::size(kByteFields); ++i) {
    // The field holds one byte: a stored 300 becomes 44 and -1 becomes 255, while a number beyond
    // 32 bits has already given the default.
    const int value = ReadIntById(document, IDS_FONT_SETTING, kByteFields[i].entryId, kByteFields[i].defaultValue);
    *ByteField(lf, i) = static_cast<std::uint8_t>(value & 0xFF);
  }
  velmora::SetFaceName(lf, ReadStringById(document, IDS_FONT_SETTING, IDS_LOGFONT_FACENAME, kDefaultFaceName));
}

// All fourteen entries in one write: a crash or another instance never leaves half a record.
void SaveFontSetting(const velmora::LOGFONT& lf) {
  // WordField needs a record it may change, which the const parameter is not, hence the copy.
  LOGFONT record = lf;
  const std::string_view section = LoadString(IDS_FONT_SETTING);
  velmora::profile::CurrentProfile().Update([&](ProfileDocument& document) {
    for (std::size_t i = 0; i < std::size(kWordFields); ++i)
      document.WriteInt(section, LoadString(kWordFields[i].entryId), *WordField(record, i));
    for (std::size_t i = 0; i < std::size(kByteFields); ++i)
      document.WriteInt(section, LoadString(kByteFields[i].entryId), *ByteField(record, i));
    // The name goes in as text, not as the record's code page 932 bytes, since WriteString
    // replaces whatever is not UTF-8 with U+FFFD.
    document.WriteString(section, LoadString(IDS_LOGFONT_FACENAME), velmora::FaceNameOf(record));
    return true;
  });
}

// The number comes back as stored, so a 5 stays 5; test it for nonzero, not for 1.
int GetUseGifEmoji() { return GetProfileIntById(IDS_SETTING, IDS_USE_GIF_EMOJI, 1); }

void SetUseGifEmoji(int value) { WriteProfileIntById(IDS_SETTING, IDS_USE_GIF_EMOJI, value); }

bool GetEditorOption(unsigned entryId) { return GetProfileIntById(IDS_EDITOR_SETTING, entryId, 1) != 0; }

void SetEditorOption(unsigned entryId, bool on) { WriteProfileIntById(IDS_EDITOR_SETTING, entryId, on ? 1 : 0); }

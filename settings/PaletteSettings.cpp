/*
 * Keeps the palette's window place and its raw-byte flag as integers under one section. The place
 * is loaded and saved as a unit of four numbers, while the flag is read and written alone.
 */
#include "settings/PaletteSettings.h"

#include <string_view>

#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/Profile.h"

namespace velmora::profile {
namespace {

std::string_view Section() { return res::LoadString(IDS_PICTOGRAM_PALETTE); }

}  // namespace

std::optional<PalettePlace> LoadPalettePlace() {
  // One Load serves all four reads, so they come from the same state of the file; separate reads
  // could mix two saves.
  const ProfileDocument document = CurrentProfile().Load();
  const auto left = document.ReadInt(Section(), res::LoadString(IDS_PALETTE_LEFT));
  const auto top = document.ReadInt(Section(), res::LoadString(IDS_PALETTE_TOP));
  const auto width = document.ReadInt(Section(), res::LoadString(IDS_PALETTE_WIDTH));
  const auto height = document.ReadInt(Section(), res::LoadString(IDS_PALETTE_HEIGHT));
  // Only the size is checked for sign: left -200 with width 300 is accepted, width 0 is not.
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return PalettePlace{*left, *top, *width, *height};
}

bool SavePalettePlace(const PalettePlace& place) {
  return CurrentProfile().Update([&](ProfileDocument& document) {
    // The first failed write ends the chain, and the false it returns makes Update drop the whole
    // change, so the file never holds half a place.
    return document.WriteInt(Section(), res::LoadString(IDS_PALETTE_LEFT), place.left) &&
           document.WriteInt(Section(), res::LoadString(IDS_PALETTE_TOP), place.top) &&
           document.WriteInt(Section(), res::LoadString(IDS_PALETTE_WIDTH), place.width) &&
           document.WriteInt(Section(), res::LoadString(IDS_PALETTE_HEIGHT), place.height);
  });
}

bool GetPaletteInsertsRawBytes() {
  return CurrentProfile().ReadInt(Section(), res::LoadString(IDS_PALETTE_RAW_BYTES)).value_or(0) != 0;
}

bool SetPaletteInsertsRawBytes(bool raw) {
  return CurrentProfile().WriteInt(Section(), res::LoadString(IDS_PALETTE_RAW_BYTES), raw ? 1 : 0);
}

}  // namespace velmora::profile

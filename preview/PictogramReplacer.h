// i-mode pictogram references ("&#63647;" ...) to image tags of their pictures.
//
// A pictogram's code is its Shift-JIS byte pair read as one big-endian number (F8 9F is 63647).
// Pages write pictograms as decimal references of that code; the preview shows picture N,
// the file img/N.gif beside the executable, in their place.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace velmora {
namespace pictogram {

struct PictogramSlot {
  std::int32_t code;
  std::int32_t picture;
};

inline constexpr std::size_t kSlotCount = 274;
inline constexpr std::int32_t kPictureCount = 196;
// The scanned codes: as many consecutive codes as the table has slots, F89F to F9B0.
inline constexpr std::int32_t kFirstCode = 63647;
inline constexpr std::int32_t kLastCode = kFirstCode + static_cast<std::int32_t>(kSlotCount) - 1;

inline constexpr char kReferenceFormat[] = "&#%d;";
inline constexpr char kTagFormat[] = "<img width=14 src=../img/%d.gif>";

// The stored table: pictures 1 to 196 in order, then empty (0, 0) slots.
extern const std::array<PictogramSlot, kSlotCount> kPictogramTable;

// kTagFormat filled in with `picture`.
std::string FormatPictogramTag(std::int32_t picture);

}  // namespace pictogram

// Pictogram code to picture number, filled from the table on first use (the first slot of a
// code wins) and unchanged for the rest of the process.
const std::map<std::int32_t, std::int32_t>& EmojiImageMap();

// The text with every decimal reference of a pictogram that has a picture ("&#63647;") replaced
// by the tag of its picture ("<img width=14 src=../img/1.gif>"). A reference counts only where
// it begins on a character boundary; every other byte is kept.
std::string ReplaceEmojiReferences(std::string text);

}  // namespace velmora

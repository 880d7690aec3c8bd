#include "preview/PictogramReplacer.h"

#include <cstdio>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/ShiftJisText.h"

namespace velmora {
namespace pictogram {

// clang-format off
const std::array<PictogramSlot, kSlotCount> kPictogramTable = {{
    // F89F-F8FC: pictures 1-94
    {63647, 1}, {63648, 2}, {63649, 3}, {63650, 4}, {63651, 5}, {63652, 6},
    {63653, 7}, {63654, 8}, {63655, 9}, {63656, 10}, {63657, 11}, {63658, 12},
    {63659, 13}, {63660, 14}, {63661, 15}, {63662, 16}, {63663, 17}, {63664, 18},
    {63665, 19}, {63666, 20}, {63667, 21}, {63668, 22}, {63669, 23}, {63670, 24},
    {63671, 25}, {63672, 26}, {63673, 27}, {63674, 28}, {63675, 29}, {63676, 30},
    {63677, 31}, {63678, 32}, {63679, 33}, {63680, 34}, {63681, 35}, {63682, 36},
    {63683, 37}, {63684, 38}, {63685, 39}, {63686, 40}, {63687, 41}, {63688, 42},
    {63689, 43}, {63690, 44}, {63691, 45}, {63692, 46}, {63693, 47}, {63694, 48},
    {63695, 49}, {63696, 50}, {63697, 51}, {63698, 52}, {63699, 53}, {63700, 54},
    {63701, 55}, {63702, 56}, {63703, 57}, {63704, 58}, {63705, 59}, {63706, 60},
    {63707, 61}, {63708, 62}, {63709, 63}, {63710, 64}, {63711, 65}, {63712, 66},
    {63713, 67}, {63714, 68}, {63715, 69}, {63716, 70}, {63717, 71}, {63718, 72},
    {63719, 73}, {63720, 74}, {63721, 75}, {63722, 76}, {63723, 77}, {63724, 78},
    {63725, 79}, {63726, 80}, {63727, 81}, {63728, 82}, {63729, 83}, {63730, 84},
    {63731, 85}, {63732, 86}, {63733, 87}, {63734, 88}, {63735, 89}, {63736, 90},
    {63737, 91}, {63738, 92}, {63739, 93}, {63740, 94},
    // F940-F949: pictures 95-104
    {63808, 95}, {63809, 96}, {63810, 97}, {63811, 98}, {63812, 99}, {63813, 100},
    {63814, 101}, {63815, 102}, {63816, 103}, {63817, 104},
    // F972-F97E: pictures 105-117
    {63858, 105}, {63859, 106}, {63860, 107}, {63861, 108}, {63862, 109}, {63863, 110},
    {63864, 111}, {63865, 112}, {63866, 113}, {63867, 114}, {63868, 115}, {63869, 116},
    {63870, 117},
    // F980-F990: pictures 118-134
    {63872, 118}, {63873, 119}, {63874, 120}, {63875, 121}, {63876, 122}, {63877, 123},
    {63878, 124}, {63879, 125}, {63880, 126}, {63881, 127}, {63882, 128}, {63883, 129},
    {63884, 130}, {63885, 131}, {63886, 132}, {63887, 133}, {63888, 134},
    // F9B0: picture 135 (out of code order: F991-F9AF follow with 136-166)
    {63920, 135},
    // F991-F9AF: pictures 136-166
    {63889, 136}, {63890, 137}, {63891, 138}, {63892, 139}, {63893, 140}, {63894, 141},
    {63895, 142}, {63896, 143}, {63897, 144}, {63898, 145}, {63899, 146}, {63900, 147},
    {63901, 148}, {63902, 149}, {63903, 150}, {63904, 151}, {63905, 152}, {63906, 153},
    {63907, 154}, {63908, 155}, {63909, 156}, {63910, 157}, {63911, 158}, {63912, 159},
    {63913, 160}, {63914, 161}, {63915, 162}, {63916, 163}, {63917, 164}, {63918, 165},
    {63919, 166},
    // F950-F953: pictures 167-170
    {63824, 167}, {63825, 168}, {63826, 169}, {63827, 170},
    // F955-F957: pictures 171-173
    {63829, 171}, {63830, 172}, {63831, 173},
    // F95B-F971: pictures 174-196
    {63835, 174}, {63836, 175}, {63837, 176}, {63838, 177}, {63839, 178}, {63840, 179},
    {63841, 180}, {63842, 181}, {63843, 182}, {63844, 183}, {63845, 184}, {63846, 185},
    {63847, 186}, {63848, 187}, {63849, 188}, {63850, 189}, {63851, 190}, {63852, 191},
    {63853, 192}, {63854, 193}, {63855, 194}, {63856, 195}, {63857, 196},
    // Empty slots, never looked up.
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
}};
// clang-format on

std::string FormatPictogramTag(std::int32_t picture) {
  char tag[64];
  std::snprintf(tag, sizeof tag, kTagFormat, static_cast<int>(picture));
  return tag;
}

}  // namespace pictogram

const std::map<std::int32_t, std::int32_t>& EmojiImageMap() {
  static const std::map<std::int32_t, std::int32_t> map = [] {
    std::map<std::int32_t, std::int32_t> filled;
    for (const pictogram::PictogramSlot& slot : pictogram::kPictogramTable) {
      filled.emplace(slot.code, slot.picture);  // keeps the first slot of a code
    }
    return filled;
  }();
  return map;
}

namespace {

using pictogram::kFirstCode;
using pictogram::kLastCode;
using pictogram::kSlotCount;

// Every scanned code has five decimal digits, so each reference is "&#", five digits and ";".
constexpr std::size_t kReferenceLength = 8;

// The tag of each scanned code, by code - kFirstCode; empty for a code without a picture.
using ScannedTags = std::array<std::string, kSlotCount>;

const ScannedTags& TagsOfScannedCodes() {
  static const ScannedTags tags = [] {
    ScannedTags made;
    const auto& map = EmojiImageMap();
    for (std::int32_t code = kFirstCode; code <= kLastCode; ++code) {
      if (auto entry = map.find(code); entry != map.end()) {
        made[static_cast<std::size_t>(code - kFirstCode)] = pictogram::FormatPictogramTag(entry->second);
      }
    }
    return made;
  }();
  return tags;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Calls `visit(offset)` for each "&#" of the text, in ascending order. Pages hold an "&" every
// few dozen bytes (entities), so a search per "&" would cost more than it finds: sixteen
// positions are compared at a time and every "&#" among them is visited.
template <typename Visit>
void ForEachNumericReference(std::string_view text, Visit visit) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t from = 0;
#if defined(__SSE2__)
  const __m128i ampersand = _mm_set1_epi8('&');
  const __m128i hash = _mm_set1_epi8('#');
  for (; from + 17 <= size; from += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from + 1));
    const __m128i pairs = _mm_and_si128(_mm_cmpeq_epi8(here, ampersand), _mm_cmpeq_epi8(next, hash));
    for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(pairs)); mask != 0; mask &= mask - 1) {
      visit(from + static_cast<std::size_t>(__builtin_ctz(mask)));
    }
  }
#endif
  for (; from + 1 < size; ++from) {
    if (data[from] == '&' && data[from + 1] == '#') visit(from);
  }
}

// The tag for a reference of a pictured code that starts at `amp` (an "&"), or null.
const std::string* TagOfReferenceAt(std::string_view text, std::size_t amp, const ScannedTags& tags) {
  if (text.size() - amp < kReferenceLength || text[amp + 1] != '#' || text[amp + 7] != ';') return nullptr;
  std::int32_t code = 0;
  for (std::size_t i = amp + 2; i < amp + 7; ++i) {
    if (!IsDigit(text[i])) return nullptr;
    code = code * 10 + (text[i] - '0');
  }
  if (code < kFirstCode || code > kLastCode) return nullptr;
  const std::string& tag = tags[static_cast<std::size_t>(code - kFirstCode)];
  return tag.empty() ? nullptr : &tag;
}

// Whether a character starts at `pos`, given that one starts at `boundary` <= pos.
// A byte that is not a lead byte always ends a character (a single-byte one, or as a trail
// byte), so only the run of lead bytes just before `pos` matters: they pair up from its start.
bool StartsCharacter(std::string_view text, std::size_t boundary, std::size_t pos) {
  std::size_t run = 0;
  while (pos - run > boundary && velmora::sjis::IsLeadByte(static_cast<unsigned char>(text[pos - run - 1]))) {
    ++run;
  }
  return run % 2 == 0;
}

}  // namespace

// One pass over the text gives the same bytes as replacing each pictured code's reference in
// the whole text, code after code in ascending order, with a double-byte-aware search:
// - A reference contains only "&", "#", digits and ";", with "&" only at its start, so two
//   references can never overlap: every reference the text holds is found on its own.
// - A replacement never forms a new reference. A reference that took in a byte of a tag
//   would have its "&" before the tag and its ";" after it, as the tag holds neither, and so
//   would contain the tag's "<", which no reference does. A later code's search therefore
//   finds exactly the references of that code that the original text held.
// - References and tags are all single-byte characters, so replacing one by the other keeps
//   every later byte on the same side of a character boundary: whether a reference begins on
//   a boundary is the same in the original text as at the time its code is replaced.
// So the result replaces exactly the pictured references that begin on a character boundary
// of the original text, which is what this pass does, left to right.
std::string ReplaceEmojiReferences(std::string text) {
  const ScannedTags& tags = TagsOfScannedCodes();
  std::string result;
  bool replacedAny = false;
  std::size_t copied = 0;    // text before this offset is already in `result`
  std::size_t boundary = 0;  // a character starts here, at or before the next "&#"
  ForEachNumericReference(text, [&](std::size_t amp) {
    // Only the run of lead bytes before the "&" decides; it starts after a byte that is not a
    // lead byte, or at the end of the last reference replaced, or at the start of the text.
    // Either way the "&" ends a character: as a single-byte one or as a trail byte.
    const bool atBoundary = StartsCharacter(text, boundary, amp);
    boundary = amp + 1;
    if (!atBoundary) return;
    const std::string* tag = TagOfReferenceAt(text, amp, tags);
    if (!tag) return;
    if (!replacedAny) {
      result.reserve(text.size() + text.size() / 4);
      replacedAny = true;
    }
    result.append(text, copied, amp - copied);
    result.append(*tag);
    copied = boundary = amp + kReferenceLength;
  });
  if (!replacedAny) return text;
  result.append(text, copied);
  return result;
}

}  // namespace velmora

#include "preview/PictogramReplacer.h"

#include <cstdio>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "preview/PictogramTable.h"
#include "text/ShiftJisText.h"

namespace velmora {
namespace pictogram {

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

// A picture's tag as kTagFormat writes it, made when the program is compiled; empty for none.
struct Tag {
  std::array<char, 48> text{};
  std::size_t size = 0;

  constexpr void Append(std::string_view part) {
    for (char c : part) text[size++] = c;
  }
  constexpr std::string_view View() const { return {text.data(), size}; }
};

// Where "%d" is in `format`. A loop of its own: GCC 12 cannot evaluate string_view::find at compile
// time in a build with the sanitizers.
constexpr std::size_t NumberIn(std::string_view format) {
  for (std::size_t i = 0; i + 1 < format.size(); ++i)
    if (format[i] == '%' && format[i + 1] == 'd') return i;
  return std::string_view::npos;
}

constexpr Tag MakeTag(std::int32_t picture) {
  constexpr std::string_view format = pictogram::kTagFormat;
  constexpr std::size_t number = NumberIn(format);
  static_assert(number != std::string_view::npos && format.size() + 8 < Tag{}.text.size());
  char digits[10] = {};
  std::size_t count = 0;
  for (std::int32_t rest = picture; rest > 0; rest /= 10) digits[count++] = static_cast<char>('0' + rest % 10);
  Tag tag;
  tag.Append(format.substr(0, number));
  while (count > 0) tag.text[tag.size++] = digits[--count];
  tag.Append(format.substr(number + 2));
  return tag;
}

// The tag of each scanned code, by code - kFirstCode: the picture of the table's first slot of
// that code, or none.
constexpr std::array<Tag, kSlotCount> kTagOfCode = [] {
  std::array<Tag, kSlotCount> tags{};
  for (const pictogram::PictogramSlot& slot : pictogram::kPictogramTable) {
    if (slot.code < kFirstCode || slot.code > kLastCode) continue;
    Tag& tag = tags[static_cast<std::size_t>(slot.code - kFirstCode)];
    if (tag.size == 0) tag = MakeTag(slot.picture);
  }
  return tags;
}();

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
const Tag* TagOfReferenceAt(std::string_view text, std::size_t amp) {
  if (text.size() - amp < kReferenceLength || text[amp + 1] != '#' || text[amp + 7] != ';') return nullptr;
  std::int32_t code = 0;
  for (std::size_t i = amp + 2; i < amp + 7; ++i) {
    if (!IsDigit(text[i])) return nullptr;
    code = code * 10 + (text[i] - '0');
  }
  if (code < kFirstCode || code > kLastCode) return nullptr;
  const Tag& tag = kTagOfCode[static_cast<std::size_t>(code - kFirstCode)];
  return tag.size == 0 ? nullptr : &tag;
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
    const Tag* tag = TagOfReferenceAt(text, amp);
    if (!tag) return;
    if (!replacedAny) {
      // A tag is four times its reference: room for a page that is mostly pictograms, so that the
      // text is not copied again half way (room not written to costs nothing).
      result.reserve(text.size() * 2);
      replacedAny = true;
    }
    result.append(text, copied, amp - copied);
    result.append(tag->View());
    copied = boundary = amp + kReferenceLength;
  });
  if (!replacedAny) return text;
  result.append(text, copied);
  return result;
}

}  // namespace velmora

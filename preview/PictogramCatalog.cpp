/*
 * Looks a pictogram up by its code through an array of pointers into res::kPictogramNames, built
 * on the first lookup within the range, so each later one is a single index.
 */
#include "preview/PictogramCatalog.h"

#include <array>

namespace velmora::pictogram {
namespace {

// Every code that has a pictogram lies in F89F..F9FC.
constexpr int kFirstCode = 0xF89F;
constexpr int kLastCode = kLastExtendedCode;

using ByCode = std::array<const res::PictogramName*, kLastCode - kFirstCode + 1>;

const ByCode& PictogramsByCode() {
  static const ByCode byCode = [] {
    // All 350 slots start null, so a code in range without a table entry gives null.
    ByCode made{};
    for (const res::PictogramName& pictogram : res::kPictogramNames) made[pictogram.code - kFirstCode] = &pictogram;
    return made;
  }();
  return byCode;
}

}  // namespace

std::span<const res::PictogramName> AllPictograms() { return res::kPictogramNames; }

const res::PictogramName* FindPictogram(int code) {
  if (code < kFirstCode || code > kLastCode) return nullptr;
  return PictogramsByCode()[code - kFirstCode];
}

std::string PictureFile(int picture) { return "img/" + std::to_string(picture) + ".gif"; }

}  // namespace velmora::pictogram

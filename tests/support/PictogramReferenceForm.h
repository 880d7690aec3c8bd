// The pictogram substitution written the plain way: for each scanned code in ascending order,
// one double-byte-aware replacement over the whole text of the code's reference by its tag.
// Slow but obviously right; the tests, the fuzz target and the benchmark hold the one-pass
// ReplaceEmojiReferences to it.
#pragma once

#include <cstdio>
#include <string>

#include "text/ShiftJisText.h"
#include "preview/PictogramTable.h"

namespace velmora::test {

inline std::string ReplaceEmojiReferencesCodeByCode(std::string text) {
  const auto& map = EmojiImageMap();
  for (int code = velmora::pictogram::kFirstCode; code <= velmora::pictogram::kLastCode; ++code) {
    char reference[32];
    std::snprintf(reference, sizeof reference, velmora::pictogram::kReferenceFormat, code);
    const auto entry = map.find(code);
    if (entry == map.end()) continue;
    char tag[64];
    std::snprintf(tag, sizeof tag, velmora::pictogram::kTagFormat, static_cast<int>(entry->second));
    text = velmora::sjis::ReplaceAll(text, reference, tag);
  }
  return text;
}

}  // namespace velmora::test

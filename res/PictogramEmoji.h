// The Unicode emoji that stands for each i-mode pictogram, for pages carried over to today's web.
#pragma once

#include <span>
#include <string_view>

namespace velmora::res {

struct PictogramEmoji {
  int code;           // the Shift-JIS byte pair as one number (0xF89F)
  const char* emoji;  // UTF-8, with the variation selector U+FE0F where the emoji is written so
};

// The pictograms that an emoji stands for, by code in ascending order; the others have none.
std::span<const PictogramEmoji> PictogramEmojiTable();

// The emoji of the pictogram with that code, empty when it has none.
std::string_view FindPictogramEmoji(int code);

}  // namespace velmora::res

// Code page 932 bytes as Unicode text for readers other than this editor (a page carried over to
// today's web, a file name written as Shift-JIS).
//
// Unlike the codec's bridge (Cp932Codec.h), which must give back every byte and so keeps a
// character's second code as its bytes, this reads every code as the character it stands for:
// FA 4A is U+2160 as well as 87 54. A byte or pair with no character is U+FFFD, as a browser
// reads it (which keeps an ASCII second byte of such a pair as itself: 85 40 is U+FFFD "@").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::cp932 {

struct UnicodeText {
  std::string utf8;
  std::size_t undecodable = 0;  // bytes or pairs with no character, each written as U+FFFD
};

UnicodeText Cp932ToUnicode(std::string_view bytes);

// Appends the UTF-8 of `bytes` to `out`; the number of bytes or pairs with no character.
std::size_t AppendCp932AsUnicode(std::string& out, std::string_view bytes);

}  // namespace velmora::cp932

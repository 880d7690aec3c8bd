// Characters that JIS and code page 932 give different code points: text that comes from
// elsewhere (a web page, a mail, an input method) carries JIS's, which code page 932 cannot hold,
// while every Japanese Windows editor takes them as code page 932's own character.
//
//   U+301C WAVE DASH             -> U+FF5E (81 60)
//   U+2016 DOUBLE VERTICAL LINE  -> U+2225 (81 61)
//   U+2212 MINUS SIGN            -> U+FF0D (81 7C)
//   U+00A2 CENT SIGN             -> U+FFE0 (81 91)
//   U+00A3 POUND SIGN            -> U+FFE1 (81 92)
//   U+00AC NOT SIGN              -> U+FFE2 (81 CA)
//   U+2014 EM DASH               -> U+2015 (81 5C)
#pragma once

#include <string>
#include <string_view>

namespace velmora::cp932 {

// The code page 932 character that stands for `c`; `c` itself when it is none of the above.
char32_t Cp932LookalikeOf(char32_t c);

// Whether UTF-8 `text` holds any of the characters above (cheap: ASCII text says no at once).
bool HasJisLookalikes(std::string_view text);

// UTF-8 `text` with each of the characters above replaced by its code page 932 character; every
// other byte, valid UTF-8 or not, stays as it is.
std::string MapJisLookalikes(std::string_view text);

}  // namespace velmora::cp932

#include "text/Cp932ToUnicode.h"

#include "text/Cp932Table.h"
#include "text/ShiftJisText.h"
#include "text/Utf8.h"

namespace velmora::cp932 {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace

std::size_t AppendCp932AsUnicode(std::string& out, std::string_view bytes) {
  std::size_t undecodable = 0;
  out.reserve(out.size() + bytes.size() + bytes.size() / 2);
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    char32_t cp = kReplacementCharacter;
    std::size_t length = 1;
    if (lead < 0x80) {
      cp = lead;
    } else if (sjis::IsLeadByte(lead)) {
      const auto trail = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
      if (sjis::IsTrailByte(trail)) {
        const char32_t pair = table::kDoubleByte[table::LeadRow(lead)][trail - table::kFirstTrail];
        // A pair with no character takes both bytes, as browsers read it, unless its second is an
        // ASCII character ("@", a letter), which they show as itself after the U+FFFD.
        if (pair != 0 || trail >= 0x80) length = 2;
        if (pair != 0) cp = pair;
      }
    } else if (const char32_t single = table::kSingleByte[lead]; single != table::kNoChar) {
      cp = single;
    }
    if (cp == kReplacementCharacter) ++undecodable;
    utf8::AppendUtf8(out, cp);
    at += length;
  }
  return undecodable;
}

UnicodeText Cp932ToUnicode(std::string_view bytes) {
  UnicodeText text;
  text.undecodable = AppendCp932AsUnicode(text.utf8, bytes);
  return text;
}

}  // namespace velmora::cp932

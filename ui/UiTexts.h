// Texts of the editor window that the string table does not hold yet: the buttons of the save
// prompt and the warning about characters that code page 932 cannot hold. Kept in one place so
// that they can move into res/ without a search.
#pragma once

#include <string_view>

namespace velmora::ui::texts {

inline constexpr std::string_view kYes = "はい";
inline constexpr std::string_view kNo = "いいえ";
inline constexpr std::string_view kCancel = "キャンセル";

// %1 the line number, %2 the character, %3 its code point (U+XXXX), %4 how many such characters.
inline constexpr std::string_view kUnencodable =
    "%1 行目の文字「%2」(%3) は Shift-JIS (コードページ 932) で保存できません。"
    "このような文字がページに %4 個あります。\n\n"
    "これらの文字を「?」に置き換えて保存しますか?\n"
    "「いいえ」を選ぶと保存せず、最初の文字を選択します。";

}  // namespace velmora::ui::texts

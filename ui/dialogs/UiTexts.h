// Texts of the editor window that the string table does not hold: the buttons of the save
// prompt (the system's own on Windows). Kept in one place so that they can move into res/
// without a search.
#pragma once

#include <string_view>

namespace velmora::ui::texts {

inline constexpr std::string_view kYes = "はい";
inline constexpr std::string_view kNo = "いいえ";
inline constexpr std::string_view kCancel = "キャンセル";

}  // namespace velmora::ui::texts

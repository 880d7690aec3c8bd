// Names and texts between UTF-8, which the program keeps, and UTF-16, which the wide-character
// API of Windows takes and gives.
#pragma once

#include <string>
#include <string_view>

namespace velmora::windows {

// A sequence that is not UTF-8 becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view wide);

}  // namespace velmora::windows

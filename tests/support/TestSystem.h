// What the tests need of the system that each system does its own way: a scratch folder and
// the environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::test {

// A new, empty folder under the system's temporary folder, its path in UTF-8; empty when none
// can be made.
std::string MakeScratchFolder();

// The one character that the system's own code page 932 converter (iconv, or Windows') makes
// of `bytes`; nothing when it refuses them or makes more or less than one character.
std::optional<char32_t> SystemCp932Character(std::string_view bytes);
// The UTF-8 text in code page 932 by the same converter; nothing when it cannot hold the text.
std::optional<std::string> SystemCp932Bytes(std::string_view utf8);

// Sets the environment variable `name` to `value` (UTF-8), or removes it for nullptr.
void SetEnvironment(const char* name, const char* value);

}  // namespace velmora::test

// Unique temporary file names in a directory.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// Creates an empty file named `prefix`, up to four hexadecimal digits and ".TMP" in `directory`
// whose name was not in use, and returns its full path; nullopt when none can be made.
std::optional<std::string> MakeTempFileName(const std::string& directory, const std::string& prefix);

}  // namespace velmora

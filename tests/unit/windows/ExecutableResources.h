// An executable's resources as Windows reads them, without the system's headers (whose macros
// take names that res/ uses).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

struct VersionInfo {
  std::uint32_t fileVersionHigh = 0;  // major << 16 | minor
  std::uint32_t fileVersionLow = 0;   // build << 16 | revision
  std::map<std::string, std::string> strings;  // the block "041104B0", UTF-8
};

// The version resource of the executable `path` (UTF-8); none when it has none.
std::optional<VersionInfo> ReadVersionInfo(const std::string& path, const std::vector<std::string>& names);
// The icon groups' numbers in the order Windows counts them (0 for a named one); none when the
// executable cannot be read.
std::optional<std::vector<unsigned>> IconGroups(const std::string& path);

}  // namespace velmora::test

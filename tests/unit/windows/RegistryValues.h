// The registry as a test looks at it, without the system's headers (whose LOGFONT is not the
// profile's).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::test {

struct RegistryValue {
  bool isNumber = false;  // REG_DWORD; otherwise REG_SZ
  std::uint32_t number = 0;
  std::string text;       // UTF-8
};

// The value `name` of the key `key` under HKEY_CURRENT_USER (names in UTF-8); none when it is
// missing or neither a number nor a text.
std::optional<RegistryValue> ReadUserValue(const std::string& key, const std::string& name);
bool UserKeyExists(const std::string& key);
void SetUserNumber(const std::string& key, const std::string& name, std::uint32_t number);
void SetUserText(const std::string& key, const std::string& name, const std::string& text);
void MakeUserKey(const std::string& key);
void DeleteUserTree(const std::string& key);

}  // namespace velmora::test
